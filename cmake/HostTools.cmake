# A cross build cannot run what it builds, so the icon renderer comes from a small build of
# its own for the build machine. ORVANEL_RENDER_ICON names the program, ORVANEL_RENDER_ICON_DEPENDS
# what a command that runs it depends on.
include(ExternalProject)
set(hostToolsDir ${PROJECT_BINARY_DIR}/host-tools)
ExternalProject_Add(orvanel_host_tools
  SOURCE_DIR ${PROJECT_SOURCE_DIR}/cmake/host-tools
  BINARY_DIR ${hostToolsDir}
  CMAKE_ARGS -DCMAKE_BUILD_TYPE=Release -DORVANEL_SOURCE_DIR=${PROJECT_SOURCE_DIR}
  INSTALL_COMMAND ""
  BUILD_ALWAYS ON
  BUILD_BYPRODUCTS ${hostToolsDir}/orvanel_render_icon)
set(ORVANEL_RENDER_ICON ${hostToolsDir}/orvanel_render_icon)
set(ORVANEL_RENDER_ICON_DEPENDS orvanel_host_tools ${ORVANEL_RENDER_ICON})
