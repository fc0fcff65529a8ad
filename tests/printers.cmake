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
