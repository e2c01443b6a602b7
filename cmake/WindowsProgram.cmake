# Windows resources of a program: version information from the project version, and as asked
# the manifest (Common Controls 6, run as the invoking user), the icon (an .ico of the rendered
# PNG sizes) and the GUI subsystem.
#
#   orvanel_windows_resources(TARGET DESCRIPTION [GUI] [MANIFEST] [ICON_PNGS png...])
#
# The test programs and tools that show the window take the manifest too, so that they meet the
# same common controls (the task dialog needs version 6) as the program.
function(orvanel_windows_resources target description)
  cmake_parse_arguments(arg "GUI;MANIFEST" "" "ICON_PNGS" ${ARGN})
  set(ORVANEL_PROGRAM_NAME ${target})
  set(ORVANEL_FILE_DESCRIPTION "${description}")
  set(ORVANEL_FILE_VERSION ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
  string(REPLACE "." "," ORVANEL_VERSION_COMMAS ${ORVANEL_FILE_VERSION})
  set(ORVANEL_RC_WINDOW_RESOURCES "")
  set(generated)
  if(arg_ICON_PNGS)
    set(icon ${CMAKE_CURRENT_BINARY_DIR}/${target}.ico)
    set(iconScript ${PROJECT_SOURCE_DIR}/cmake/ico_from_pngs.py)
    add_custom_command(OUTPUT ${icon}
      COMMAND python3 ${iconScript} ${icon} ${arg_ICON_PNGS}
      DEPENDS ${iconScript} ${arg_ICON_PNGS}
      COMMENT "Joining the icon's sizes into ${target}.ico")
    string(APPEND ORVANEL_RC_WINDOW_RESOURCES "1 ICON \"${icon}\"\n")
    list(APPEND generated ${icon})
  endif()
  if(arg_MANIFEST)
    set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/orvanel.manifest ${manifest} @ONLY)
    # 24 is RT_MANIFEST; 1 is the manifest of the program itself.
    string(APPEND ORVANEL_RC_WINDOW_RESOURCES "1 24 \"${manifest}\"\n")
    list(APPEND generated ${manifest})
  endif()
  if(arg_GUI)
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  endif()
  set(resources ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${resources} @ONLY)
  target_sources(${target} PRIVATE ${resources})
  if(generated)
    set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS "${generated}")
  endif()
endfunction()
