# Installing as a desktop program, and the Debian package built from the same rules.
if(WIN32)
  include(${PROJECT_SOURCE_DIR}/cmake/InstallWindows.cmake)
  return()
endif()
include(GNUInstallDirs)

install(TARGETS orvanel-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/orvanel-convert.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

if(TARGET orvanel)
  install(TARGETS orvanel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/orvanel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size 16 32 48 64 128)
    install(FILES ${PROJECT_BINARY_DIR}/app/icon/orvanel-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME orvanel.png)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/app/icon/orvanel.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME orvanel)
set(CPACK_PACKAGE_VENDOR Quillmere)
set(CPACK_PACKAGE_CONTACT "${supportEmailAddress}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts G7 calibration curves into Wasatch press-curves files")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${helpPageAddress}")
# dpkg-shlibdeps names the Qt 6 and C++ runtime packages the programs link against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hicolor-icon-theme")
include(CPack)
