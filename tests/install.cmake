quillmere_test(install_test
  SOURCES install_test.cpp
  LIBRARIES quillmere_platform quillmere_test_support GTest::gtest_main
  DEFINITIONS "QUILLMERE_BINARY_DIR=\"${CMAKE_BINARY_DIR}\"")
