# A cross build has no GoogleTest for its target, so it builds Debian's GoogleTest source
# (package googletest) with the project, under the names find_package(GTest) gives.
set(googletestSource /usr/src/googletest CACHE PATH "GoogleTest source folder for cross builds")
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
set(BUILD_GMOCK ON CACHE BOOL "" FORCE)
add_subdirectory(${googletestSource} ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
foreach(library gtest gtest_main gmock gmock_main)
  if(NOT TARGET GTest::${library})
    add_library(GTest::${library} ALIAS ${library})
  endif()
endforeach()
