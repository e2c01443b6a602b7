# Installing as a desktop program, and the Debian package built from the same rules.
if(WIN32)
  include(${PROJECT_SOURCE_DIR}/cmake/InstallWindows.cmake)
  return()
endif()
include(GNUInstallDirs)

set(packageMaintainer "Orvanel Team <${supportEmailAddress}>")
set(debianRevision 1)
set(debianVersion "${PROJECT_VERSION}-${debianRevision}")
set(packagingDir ${PROJECT_BINARY_DIR}/packaging)
set(CPACK_PACKAGE_NAME orvanel)

install(TARGETS orvanel-convert RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(manPages orvanel-convert.1)

if(TARGET orvanel)
  install(TARGETS orvanel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  list(APPEND manPages orvanel.1)
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/orvanel.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  foreach(size 16 24 32 48 64 128 256)
    install(FILES ${PROJECT_BINARY_DIR}/app/icon/orvanel-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME orvanel.png)
  endforeach()
  install(FILES ${PROJECT_SOURCE_DIR}/app/icon/orvanel.svg
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

# Man pages and the changelog go compressed, as Debian wants them: gzip -n -9 keeps no name or
# time, so the same sources give the same bytes.
if(UNIX)
  find_program(GZIP_PROGRAM gzip REQUIRED)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/copyright.in ${packagingDir}/copyright @ONLY)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in ${packagingDir}/changelog.Debian @ONLY)
  set(compressed)
  set(compressedSources)
  foreach(source IN LISTS manPages)
    list(APPEND compressedSources ${PROJECT_SOURCE_DIR}/packaging/${source})
  endforeach()
  list(APPEND compressedSources ${packagingDir}/changelog.Debian)
  foreach(source IN LISTS compressedSources)
    get_filename_component(name ${source} NAME)
    add_custom_command(
      OUTPUT ${packagingDir}/${name}.gz
      COMMAND sh -c "\"${GZIP_PROGRAM}\" -n -9 -c \"${source}\" > \"${packagingDir}/${name}.gz\""
      DEPENDS ${source}
      VERBATIM)
    list(APPEND compressed ${packagingDir}/${name}.gz)
  endforeach()
  add_custom_target(orvanel_compressed_docs ALL DEPENDS ${compressed})

  foreach(page IN LISTS manPages)
    install(FILES ${packagingDir}/${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
  endforeach()
  install(FILES ${packagingDir}/copyright ${packagingDir}/changelog.Debian.gz
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/doc/${CPACK_PACKAGE_NAME})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/lintian-overrides
          DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/lintian/overrides
          RENAME ${CPACK_PACKAGE_NAME})
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_VENDOR Quillmere)
set(CPACK_PACKAGE_CONTACT "${supportEmailAddress}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${packageMaintainer}")
set(CPACK_DEBIAN_PACKAGE_RELEASE ${debianRevision})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts G7 calibration curves into Wasatch press-curves files")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "Orvanel turns a G7 calibration curve, exported by Curve2 or Curve3 as a CGATS\n"
    "text file, into a Wasatch RIP press-curves file: four lines, cyan, magenta,\n"
    "yellow and black, byte for byte as the RIP expects them. It converts in one of\n"
    "three modes (Standard, Reflect, Invert) and drops the patches whose values\n"
    "leave the range 0 to 1.\n"
    "\n"
    "The package holds the desktop window (orvanel) and the command-line converter\n"
    "(orvanel-convert), which writes the same bytes and can draw the curves.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${helpPageAddress}")
# dpkg-shlibdeps names the Qt 6 and C++ runtime packages the programs link against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "hicolor-icon-theme")
# Help opens the web page through xdg-open; without it the button does nothing visible.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
