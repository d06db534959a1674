# Where an install puts the game (GNUInstallDirs): the program in bin/, its data in
# share/trevolant/ (found from the program's own folder, so a moved install works),
# and the desktop entry, icons, metainfo, manual page and licences where a Linux
# desktop looks for them. `scripts/package` makes a .deb of the same files.
set(TREVOLANT_APP_ID example.trevolant.Trevolant)

install(TARGETS trevolant RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The icons go to the desktop's icon theme below; the data keeps the window's own.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/trevolant PATTERN icons EXCLUDE)
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/trevolant-64.png DESTINATION ${CMAKE_INSTALL_DATADIR}/trevolant/icons)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${TREVOLANT_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/dist/${TREVOLANT_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size 16 24 32 48 64 128 256 512)
  install(FILES ${PROJECT_SOURCE_DIR}/data/icons/trevolant-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME ${TREVOLANT_APP_ID}.png)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/data/icons/trevolant.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps RENAME ${TREVOLANT_APP_ID}.svg)
if(TARGET trevolant_man)
  install(FILES ${CMAKE_BINARY_DIR}/trevolant.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/NOTICES.md ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The .deb: its dependencies are the Debian packages of the libraries the program
# links (dpkg-shlibdeps reads them off the binary), the GL library SDL opens at run
# time, and the font the interface prefers.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME trevolant)
set(CPACK_PACKAGE_VENDOR "The Trevolant developers")
set(CPACK_PACKAGE_CONTACT "The Trevolant developers <games@trevolant.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "3D car-driving game: traffic, race tracks and drifting")
set(CPACK_PACKAGE_DESCRIPTION "Pick and buy cars in the garage, paint them, and drive in traffic on an endless road,
on a randomly generated race track against the clock, or on drift tracks.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://trevolant.example/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libgl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
include(CPack)
