quillmere_test(main_window_test
  SOURCES main_window_test.cpp
  LIBRARIES quillmere_ui quillmere_test_support quillmere_qt_test_main)

# Close requests from outside the window, and closing while work is in progress.
find_package(Qt6 REQUIRED COMPONENTS Test)
quillmere_test(close_paths_test
  SOURCES close_paths_test.cpp
  LIBRARIES quillmere_ui quillmere_test_support quillmere_qt_test_main Qt6::Test)
