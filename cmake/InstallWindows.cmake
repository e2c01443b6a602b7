# Installing on Windows: both programs in one folder with every DLL and Qt plugin they need,
# stripped; packed as an NSIS installer and as a portable zip.
install(TARGETS orvanel-convert RUNTIME DESTINATION .)
if(TARGET orvanel)
  install(TARGETS orvanel RUNTIME DESTINATION .)
endif()

find_program(ORVANEL_OBJDUMP NAMES ${CMAKE_CXX_COMPILER_TARGET}-objdump x86_64-w64-mingw32-objdump objdump REQUIRED)
set(qtPlugins ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS})
# The platform plugins (the system's windows, and offscreen for a run without a display) and
# the style that draws the controls in the system's visual style.
set(deployPlugins
  "${qtPlugins}/platforms/qwindows.dll|platforms"
  "${qtPlugins}/platforms/qoffscreen.dll|platforms"
  "${qtPlugins}/styles/qwindowsvistastyle.dll|styles")
set(searchFolders ${ORVANEL_WINDOWS_DLL_FOLDERS})
install(CODE "
  set(deployRoot \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}\")
  set(deployPlugins \"${deployPlugins}\")
  set(searchFolders \"${searchFolders}\")
  set(objdump \"${ORVANEL_OBJDUMP}\")
  set(strip \"${CMAKE_STRIP}\")
  include(\"${PROJECT_SOURCE_DIR}/cmake/DeployWindowsDlls.cmake\")
")

# Packing needs only the two programs, not the test programs the "all" target includes.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY ON)

set(CPACK_GENERATOR NSIS ZIP)
set(CPACK_PACKAGE_NAME Orvanel)
set(CPACK_PACKAGE_VENDOR Quillmere)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Converts G7 calibration curves into Wasatch press-curves files")
set(CPACK_PACKAGE_FILE_NAME Orvanel-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_INSTALL_DIRECTORY Orvanel)
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY Orvanel)
set(CPACK_PACKAGE_EXECUTABLES orvanel Orvanel)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_SOURCE_DIR}/cmake/CPackWindowsOptions.cmake)
# A 64-bit installer (it runs where the programs run, and uses the 64-bit registry view); the
# Start-menu folder is "Orvanel", as the entry in it.
set(CPACK_NSIS_DEFINES "Target amd64-unicode\n!define MUI_STARTMENUPAGE_DEFAULTFOLDER Orvanel")
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_NSIS_EXECUTABLES_DIRECTORY .)
set(CPACK_NSIS_DISPLAY_NAME "Quillmere: Orvanel")
set(CPACK_NSIS_PACKAGE_NAME "Quillmere: Orvanel")
set(CPACK_NSIS_INSTALLED_ICON_NAME orvanel.exe)
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/app/orvanel.ico)
set(CPACK_NSIS_MUI_UNIICON ${PROJECT_BINARY_DIR}/app/orvanel.ico)
set(CPACK_NSIS_URL_INFO_ABOUT "${helpPageAddress}")
set(CPACK_NSIS_CONTACT "${supportEmailAddress}")
set(CPACK_NSIS_ENABLE_UNINSTALL_BEFORE_INSTALL ON)
# The installer keeps its folder under Software\Quillmere\Orvanel; the uninstaller removes that
# key, and with this the vendor's key too once nothing else is in it. The program's key goes
# first here, so that the vendor's can be empty; the uninstall's own deletion of it comes
# before any later use of it anyway.
# CPack writes the value into its configuration unescaped: doubled backslashes, and NSIS's single
# quotes rather than double ones.
set(CPACK_NSIS_EXTRA_UNINSTALL_COMMANDS
  "DeleteRegKey SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}\\\\${CPACK_PACKAGE_INSTALL_REGISTRY_KEY}'
  DeleteRegKey /ifempty SHCTX 'Software\\\\${CPACK_PACKAGE_VENDOR}'")
# CPack's uninstaller removes the program's shortcut only from the folder it reads from the
# program's registry key, which it has deleted by then, so from the default folder: a Start-menu
# folder the user named on the installer's page kept "Orvanel". These commands run for both the
# default folder and the one the installer recorded.
set(CPACK_NSIS_DELETE_ICONS_EXTRA "Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\Orvanel.lnk'")
include(CPack)
