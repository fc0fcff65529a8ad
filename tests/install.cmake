# Installs the whole build, so the sanitized build, which builds only what its tests need, skips it.
quillmere_test(install_test UNSANITIZED
  SOURCES install_test.cpp
  LIBRARIES quillmere_platform quillmere_test_support GTest::gtest_main
  DEFINITIONS "QUILLMERE_BINARY_DIR=\"${CMAKE_BINARY_DIR}\"")
