# The Windows build: made with mingw-w64 (normally cross-built on Debian, see docs/windows.md).
enable_language(RC)
include(${PROJECT_SOURCE_DIR}/cmake/WindowsProgram.cmake)

# The folders of the DLLs the programs load: Qt's, and the compiler's runtime.
set(ORVANEL_WINDOWS_DLL_FOLDERS ${QT6_INSTALL_PREFIX}/${QT6_INSTALL_BINS})
foreach(runtimeDll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${runtimeDll}
                  OUTPUT_VARIABLE runtimePath OUTPUT_STRIP_TRAILING_WHITESPACE)
  get_filename_component(runtimePath ${runtimePath} REALPATH)
  get_filename_component(runtimeFolder ${runtimePath} DIRECTORY)
  list(APPEND ORVANEL_WINDOWS_DLL_FOLDERS ${runtimeFolder})
endforeach()
list(REMOVE_DUPLICATES ORVANEL_WINDOWS_DLL_FOLDERS)

if(CMAKE_CROSSCOMPILING)
  include(${PROJECT_SOURCE_DIR}/cmake/HostTools.cmake)
  include(${PROJECT_SOURCE_DIR}/cmake/WineRunner.cmake)
endif()
