# Adding files: the open dialog's rows and what a drop adds (core), Add Folder on real folders
# and on the in-memory drive, and the dialogs and drops on real widgets.
quillmere_test(add_files_core_test
  SOURCES add_files_test.cpp file_drop_core_test.cpp
  LIBRARIES quillmere_core GTest::gtest_main)

quillmere_test(add_folder_test
  SOURCES add_folder_test.cpp
  LIBRARIES quillmere_platform quillmere_test_support GTest::gtest_main)

find_package(Qt6 REQUIRED COMPONENTS Test)
quillmere_test(add_files_ui_test
  SOURCES add_files_dialogs_test.cpp file_drop_test.cpp
  LIBRARIES quillmere_ui quillmere_test_support quillmere_qt_test_main Qt6::Test
  DEFINITIONS ${PRINT_SERVER_DEFINITION})
