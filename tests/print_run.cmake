# The print run for real: main window, reader stand-in, private print server.
quillmere_test(print_run_real_test
  SOURCES print_run_real_test.cpp
  LIBRARIES quillmere_ui quillmere_test_support quillmere_qt_test_main
  FIXTURES PrintServer
  DEFINITIONS ${PRINT_SERVER_DEFINITION} "QUILLMERE_STAGE_DIR=\"${QUILLMERE_STAGE_DIR}\"")
add_dependencies(print_run_real_test quillmere_reader)
