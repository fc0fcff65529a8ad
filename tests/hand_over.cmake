# The open window's end of the hand-over over real local sockets.
quillmere_test(qt_hand_over_test
  SOURCES qt_hand_over_test.cpp
  LIBRARIES quillmere_ui quillmere_test_support quillmere_qt_test_main)
