# Windows resources of a program: version information from the project version; for the window
# also its icon (an .ico of the rendered PNG sizes) and its manifest, and the GUI subsystem.
#
#   orvanel_windows_resources(TARGET DESCRIPTION [ICON_PNGS png...])
function(orvanel_windows_resources target description)
  cmake_parse_arguments(arg "" "" "ICON_PNGS" ${ARGN})
  set(ORVANEL_PROGRAM_NAME ${target})
  set(ORVANEL_FILE_DESCRIPTION "${description}")
  set(fileVersion ${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0)
  string(REPLACE "." "," ORVANEL_VERSION_COMMAS ${fileVersion})
  set(ORVANEL_RC_WINDOW_RESOURCES "")
  set(generated)
  if(arg_ICON_PNGS)
    set(icon ${CMAKE_CURRENT_BINARY_DIR}/${target}.ico)
    set(iconScript ${PROJECT_SOURCE_DIR}/cmake/ico_from_pngs.py)
    add_custom_command(OUTPUT ${icon}
      COMMAND python3 ${iconScript} ${icon} ${arg_ICON_PNGS}
      DEPENDS ${iconScript} ${arg_ICON_PNGS}
      COMMENT "Joining the icon's sizes into ${target}.ico")
    set(ORVANEL_FILE_VERSION ${fileVersion})
    set(manifest ${CMAKE_CURRENT_BINARY_DIR}/${target}.manifest)
    configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/orvanel.manifest ${manifest} @ONLY)
    # 24 is RT_MANIFEST, 1 the program's own manifest.
    set(ORVANEL_RC_WINDOW_RESOURCES "1 ICON \"${icon}\"\n1 24 \"${manifest}\"")
    list(APPEND generated ${icon} ${manifest})
    set_target_properties(${target} PROPERTIES WIN32_EXECUTABLE ON)
  endif()
  set(resources ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${resources} @ONLY)
  target_sources(${target} PRIVATE ${resources})
  if(generated)
    set_source_files_properties(${resources} PROPERTIES OBJECT_DEPENDS "${generated}")
  endif()
endfunction()
