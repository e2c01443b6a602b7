# A cross build for Windows runs its test programs under Wine: build-folder/wine-run starts a
# Windows program with its DLLs and Qt plugins found, and CTest runs each test program with it.
# Z: is the drive Wine gives the Unix root.
set(ORVANEL_WINE_PATH)
foreach(folder IN LISTS ORVANEL_WINDOWS_DLL_FOLDERS)
  string(REPLACE "/" "\\" folder "Z:${folder}")
  list(APPEND ORVANEL_WINE_PATH "${folder}")
endforeach()
string(REPLACE "/" "\\" ORVANEL_WINE_QT_PLUGINS "Z:${QT6_INSTALL_PREFIX}/${QT6_INSTALL_PLUGINS}")
configure_file(${PROJECT_SOURCE_DIR}/cmake/wine-run.in ${PROJECT_BINARY_DIR}/wine-run @ONLY
               FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
                                WORLD_READ WORLD_EXECUTE)
if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${PROJECT_BINARY_DIR}/wine-run)
endif()
