quillmere_test(main_window_test
  SOURCES main_window_test.cpp
  LIBRARIES quillmere_ui quillmere_test_support quillmere_qt_test_main)
