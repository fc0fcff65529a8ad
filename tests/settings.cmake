# The settings: the key table and readers (core only), and the store on real files.
quillmere_test(settings_core_test
  SOURCES settings_keys_test.cpp ini_text_test.cpp
  LIBRARIES quillmere_core GTest::gtest_main)

# Another program on the same store: a second running copy, or a user without permissions.
add_executable(settings_tool settings_tool.cpp)
target_include_directories(settings_tool PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(settings_tool PRIVATE quillmere_ui)

# Shows no window, so it runs in the sanitized build too.
quillmere_test(settings_store_test SANITIZED
  SOURCES settings_store_test.cpp
  LIBRARIES quillmere_ui quillmere_test_support quillmere_qt_test_main
  DEFINITIONS "QUILLMERE_SETTINGS_TOOL=\"$<TARGET_FILE:settings_tool>\"")
add_dependencies(settings_store_test settings_tool)
