# Interim: while the conversion library declares no Windows file code of its own (no
# *_windows.cpp source), its POSIX file code is compiled against mingw-w64's C runtime, so that
# the Windows build, its packages and its tests can be made and run. Replacing an existing file
# then fails (the runtime's rename does not replace) and the system's error texts are the C
# runtime's; both come right with the Windows file code, which switches this off by existing.
get_target_property(conversionSources orvanel_conversion SOURCES)
list(FILTER conversionSources INCLUDE REGEX "_windows\\.cpp$")
if(NOT conversionSources)
  message(STATUS "Conversion files: interim POSIX code on mingw-w64's C runtime")
  target_include_directories(orvanel_conversion PRIVATE ${PROJECT_SOURCE_DIR}/cmake/posix-on-mingw)
  target_compile_options(orvanel_conversion PRIVATE -include posix_on_mingw.h)
endif()
