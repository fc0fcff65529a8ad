# The files of resources/ that lie in the program's folder, on Linux and on Windows alike: the
# help pages that "FAQ" and "Visit Orvendal Main Page" open, with their one style sheet, and the
# recording made by scripts/record-demo, the one file of the Video folder.
set(QUILLMERE_HELP_PAGES
  ${CMAKE_CURRENT_LIST_DIR}/help/index.html
  ${CMAKE_CURRENT_LIST_DIR}/help/faq.html
  ${CMAKE_CURRENT_LIST_DIR}/help/quillmere.css)
set(QUILLMERE_DEMO_VIDEO "${CMAKE_CURRENT_LIST_DIR}/video/Quillmere demo.webm")
