# The Debian package (tests/package/): made from this build's install layout as scripts/package
# makes it, checked with Debian's tools, then unpacked and started like an installed program:
# it prints the samples for real and opens its shipped help pages and video.
find_program(QUILLMERE_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(package_script ${CMAKE_CURRENT_SOURCE_DIR}/package/package_test.py)
set(package_dir ${CMAKE_BINARY_DIR}/package-test)
set(package_program ${package_dir}/root/usr/bin/quillmere)

add_test(NAME package_build
  COMMAND ${QUILLMERE_SYSTEM_PYTHON} ${package_script} build
    --build-dir ${CMAKE_BINARY_DIR} --out ${package_dir})
set_tests_properties(package_build PROPERTIES FIXTURES_SETUP Package TIMEOUT 300)

add_test(NAME package_checks
  COMMAND ${QUILLMERE_SYSTEM_PYTHON} ${package_script} check
    --out ${package_dir} --version ${PROJECT_VERSION} --samples ${QUILLMERE_STAGE_DIR}/Samples)
set_tests_properties(package_checks PROPERTIES FIXTURES_REQUIRED Package TIMEOUT 600)

add_test(NAME package_prints_samples
  COMMAND dbus-run-session -- ${QUILLMERE_SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/print_samples_test.py
    --program ${package_program}
    --print-server-dir ${QUILLMERE_PRINT_SERVER_DIR})
set_tests_properties(package_prints_samples PROPERTIES
  FIXTURES_REQUIRED "Package;PrintServer"
  RESOURCE_LOCK print_server
  TIMEOUT 120
  ENVIRONMENT "CUPS_SERVER=${QUILLMERE_PRINT_SERVER_DIR}/run/cups.sock")

add_test(NAME package_help_pages
  COMMAND dbus-run-session -- ${QUILLMERE_SYSTEM_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/help_pages_test.py
    --program ${package_program})
set_tests_properties(package_help_pages PROPERTIES FIXTURES_REQUIRED Package TIMEOUT 120)
