# Reordering by dragging: its rules with a recording list (core only), and the real list driven by
# mouse events.
quillmere_test(row_drag_test
  SOURCES row_drag_test.cpp
  LIBRARIES quillmere_core GTest::gtest_main)

find_package(Qt6 REQUIRED COMPONENTS Test)
quillmere_test(row_drag_view_test
  SOURCES row_drag_view_test.cpp
  LIBRARIES quillmere_ui quillmere_test_support quillmere_qt_test_main Qt6::Test)
# The program's folder (where this test runs from) holds the drag pointer.
add_dependencies(row_drag_view_test quillmere_art)
