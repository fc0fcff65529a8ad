# Help and start screens: the Help menu's commands on real folders, the splash window and the
# desktop adapters on real widgets, the program's art, and the sample files printed for real.
quillmere_test(help_commands_test
  SOURCES help_commands_test.cpp
  LIBRARIES quillmere_core quillmere_platform quillmere_test_support GTest::gtest_main)

find_package(Qt6 REQUIRED COMPONENTS Test)
quillmere_test(help_ui_test
  SOURCES help_splash_test.cpp help_desktop_test.cpp help_art_test.cpp
  LIBRARIES quillmere_ui quillmere_test_support quillmere_qt_test_main Qt6::Test
  DEFINITIONS "QUILLMERE_STAGE_DIR=\"${QUILLMERE_STAGE_DIR}\"")
set_target_properties(help_ui_test PROPERTIES AUTOMOC ON)
add_dependencies(help_ui_test quillmere_art)

quillmere_test(help_samples_test
  SOURCES help_samples_test.cpp
  LIBRARIES quillmere_platform quillmere_test_support GTest::gtest_main
  FIXTURES PrintServer
  DEFINITIONS ${PRINT_SERVER_DEFINITION} "QUILLMERE_STAGE_DIR=\"${QUILLMERE_STAGE_DIR}\"")
add_dependencies(help_samples_test quillmere_samples quillmere_reader)
