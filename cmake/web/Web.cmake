# The browser build (emscripten): what the native build takes from Debian's -dev
# packages comes from build/web-deps/prefix (built by scripts/web), the header-only
# libraries from the machine's own headers, GL and OpenAL from emscripten itself.

set(TREVOLANT_WEB_DIR ${CMAKE_CURRENT_LIST_DIR})
# The data, settings and run-report errors are reported through exceptions in places.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
# emscripten's C++ library predates a few C++20 headers the code uses.
include_directories(SYSTEM ${TREVOLANT_WEB_DIR}/compat)
add_compile_options("SHELL:-include ${TREVOLANT_WEB_DIR}/compat/web_compat.h")

# Header-only libraries: only their own folders of /usr/include, never the host's C headers.
set(host_headers ${CMAKE_BINARY_DIR}/host-include)
foreach(lib glm toml++ stb)
  if(NOT EXISTS ${host_headers}/${lib})
    file(MAKE_DIRECTORY ${host_headers})
    file(CREATE_LINK /usr/include/${lib} ${host_headers}/${lib} SYMBOLIC)
  endif()
endforeach()
include_directories(SYSTEM ${host_headers})
set(tomlplusplus_DIR ${TREVOLANT_WEB_DIR}/packages CACHE PATH "" FORCE)

# The native build links Debian's stb library; here its PNG reader and writer are compiled in.
add_library(trevolant_web_stb STATIC ${TREVOLANT_WEB_DIR}/Stb.c)
set(STB_LIBRARY trevolant_web_stb)
# OpenAL is emscripten's own, over the browser's Web Audio.
add_library(OpenAL::OpenAL INTERFACE IMPORTED GLOBAL)
target_link_libraries(OpenAL::OpenAL INTERFACE -lopenal)
