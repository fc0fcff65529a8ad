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

# The help pages as the Windows zip ships them, beside the Linux ones staged with the program.
include(${PROJECT_SOURCE_DIR}/resources/program_folder.cmake)
quillmere_stage_help_pages(windows ${CMAKE_CURRENT_BINARY_DIR}/windows-help windows_help_pages)
quillmere_test(help_faq_test
  SOURCES help_faq_test.cpp
  LIBRARIES quillmere_ui GTest::gtest_main
  DEFINITIONS "QUILLMERE_STAGE_DIR=\"${QUILLMERE_STAGE_DIR}\""
    "QUILLMERE_WINDOWS_HELP_DIR=\"${CMAKE_CURRENT_BINARY_DIR}/windows-help\""
    "QUILLMERE_HELP_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}/resources/help\"")
# GCC 12 inlines std::regex's compiler at the sanitizers' -O1 and then warns, wrongly, that a
# std::function inside it may be used uninitialized.
target_compile_options(help_faq_test PRIVATE -Wno-maybe-uninitialized)
