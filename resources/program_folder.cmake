# The files of resources/ that lie in the program's folder, on Linux and on Windows alike: the
# help pages that "FAQ" and "Visit Orvendal Main Page" open, with their one style sheet, and the
# recording made by scripts/record-demo, the one file of the Video folder.
set(QUILLMERE_HELP_PAGES
  ${CMAKE_CURRENT_LIST_DIR}/help/index.html
  ${CMAKE_CURRENT_LIST_DIR}/help/faq.html
  ${CMAKE_CURRENT_LIST_DIR}/help/quillmere.css)
set(QUILLMERE_DEMO_VIDEO "${CMAKE_CURRENT_LIST_DIR}/video/Quillmere demo.webm")

# Writes the help pages into `folder` as the program on `platform` (linux or windows) ships them:
# the parts of a page that hold for one platform only stand between "<!-- linux -->" and
# "<!-- /linux -->", or "<!-- windows -->" and "<!-- /windows -->"; the other platform's parts
# are left out, and the marks go. Sets `staged` in the caller to the pages' paths.
function(quillmere_stage_help_pages platform folder staged)
  if(platform STREQUAL "linux")
    set(other "windows")
  else()
    set(other "linux")
  endif()
  set(pages "")
  foreach(page IN LISTS QUILLMERE_HELP_PAGES)
    get_filename_component(name ${page} NAME)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page})
    file(READ ${page} text)
    # The other platform's parts go, marks and all.
    while(TRUE)
      string(FIND "${text}" "<!-- ${other} -->" start)
      if(start EQUAL -1)
        break()
      endif()
      string(SUBSTRING "${text}" ${start} -1 rest)
      string(FIND "${rest}" "<!-- /${other} -->" length)
      if(length EQUAL -1)
        message(FATAL_ERROR "${page}: \"<!-- ${other} -->\" without \"<!-- /${other} -->\"")
      endif()
      string(LENGTH "<!-- /${other} -->\n" closing)
      math(EXPR after "${start} + ${length} + ${closing}")
      string(SUBSTRING "${text}" 0 ${start} before)
      string(LENGTH "${text}" total)
      if(after LESS total)
        string(SUBSTRING "${text}" ${after} -1 tail)
      else()
        set(tail "")
      endif()
      set(text "${before}${tail}")
    endwhile()
    # This platform's marks go; what they enclose stays.
    string(REPLACE "<!-- ${platform} -->\n" "" text "${text}")
    string(REPLACE "<!-- /${platform} -->\n" "" text "${text}")
    # Written through a copy that touches the page only when it changed.
    file(WRITE ${CMAKE_CURRENT_BINARY_DIR}/help-${platform}/${name} "${text}")
    configure_file(${CMAKE_CURRENT_BINARY_DIR}/help-${platform}/${name} ${folder}/${name} COPYONLY)
    list(APPEND pages ${folder}/${name})
  endforeach()
  set(${staged} ${pages} PARENT_SCOPE)
endfunction()
