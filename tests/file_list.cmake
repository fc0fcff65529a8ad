# The file list: its rows (core only) and its model and view on real widgets.
quillmere_test(file_list_test
  SOURCES file_list_test.cpp
  LIBRARIES quillmere_core GTest::gtest_main)

find_package(Qt6 REQUIRED COMPONENTS Test)
quillmere_test(file_list_view_test
  SOURCES file_list_view_test.cpp
  LIBRARIES quillmere_ui quillmere_qt_test_main Qt6::Test)
