# The browser program: a page (trevolant.html), its JavaScript and WebAssembly, and
# trevolant.data holding the game's data folder and its one font, read at start; both
# sit at the paths the native program reads them from, so no path differs.
file(GLOB web_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/app/web/*.cpp)
target_sources(trevolant_app PRIVATE ${web_sources})
set(font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf)
set(shell ${PROJECT_SOURCE_DIR}/src/app/web/shell.html)
target_link_options(trevolant PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
  -sFORCE_FILESYSTEM=1 -lidbfs.js -sMINIFY_HTML=0
  "-sEXPORTED_RUNTIME_METHODS=['FS','IDBFS']"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/data@${PROJECT_SOURCE_DIR}/data"
  "SHELL:--preload-file ${font}@${font}"
  "SHELL:--shell-file ${shell}")
set_target_properties(trevolant PROPERTIES SUFFIX .html LINK_DEPENDS "${shell}")
