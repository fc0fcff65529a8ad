# The reader stand-in, run as a program against the private print server.
add_executable(reader_test reader_test.cpp)
target_link_libraries(reader_test PRIVATE GTest::gtest_main)
add_dependencies(reader_test quillmere_reader)
add_test(NAME reader_test COMMAND reader_test)
quillmere_sanitized_test(reader_test)
set_tests_properties(reader_test PROPERTIES
  LABELS sanitized
  FIXTURES_REQUIRED PrintServer
  RESOURCE_LOCK print_server
  TIMEOUT 120
  ENVIRONMENT "QUILLMERE_READER=$<TARGET_FILE:quillmere_reader>;CUPS_SERVER=${QUILLMERE_PRINT_SERVER_DIR}/run/cups.sock")

# The single-file print with the real reader stand-in and the real print server.
quillmere_test(reader_print_real_test
  SOURCES reader_print_real_test.cpp
  LIBRARIES quillmere_platform quillmere_test_support GTest::gtest_main
  FIXTURES PrintServer
  DEFINITIONS ${PRINT_SERVER_DEFINITION} "QUILLMERE_STAGE_DIR=\"${QUILLMERE_STAGE_DIR}\"")
add_dependencies(reader_print_real_test quillmere_reader)
