# The printer list and the default printer: algorithms on fakes (core only), then libcups and the
# real combo box against the private print server.
quillmere_test(printer_core_test
  SOURCES printer_choice_test.cpp
  LIBRARIES quillmere_core GTest::gtest_main)

find_package(Qt6 REQUIRED COMPONENTS Test)
quillmere_test(printer_real_test
  SOURCES printer_service_test.cpp printer_combo_test.cpp
  LIBRARIES quillmere_ui quillmere_test_support quillmere_qt_test_main Qt6::Test
  FIXTURES PrintServer
  DEFINITIONS ${PRINT_SERVER_DEFINITION})

# The private print server itself: who can reach it, and what someone else may do there.
quillmere_test(print_server_test
  SOURCES print_server_test.cpp
  LIBRARIES quillmere_test_support GTest::gtest_main
  FIXTURES PrintServer
  DEFINITIONS ${PRINT_SERVER_DEFINITION}
    "QUILLMERE_PRINT_SERVER_SCRIPT=\"${PROJECT_SOURCE_DIR}/scripts/print-server\"")
