# The real executable on a virtual display, driven with the pointer and the keyboard (tests/e2e/,
# Debian's python3 with the accessibility bindings, each test in a D-Bus session of its own).
find_program(QUILLMERE_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH REQUIRED)
set(e2e_dir ${CMAKE_CURRENT_SOURCE_DIR}/e2e)

# The samples loaded from the Help menu and printed on a chosen queue of the private print server.
add_test(NAME e2e_print_samples
  COMMAND dbus-run-session -- ${QUILLMERE_SYSTEM_PYTHON} ${e2e_dir}/print_samples_test.py
    --program $<TARGET_FILE:quillmere>
    --print-server-dir ${QUILLMERE_PRINT_SERVER_DIR})
set_tests_properties(e2e_print_samples PROPERTIES
  FIXTURES_REQUIRED PrintServer
  RESOURCE_LOCK print_server
  TIMEOUT 120
  ENVIRONMENT "CUPS_SERVER=${QUILLMERE_PRINT_SERVER_DIR}/run/cups.sock")

# scripts/run (on this build folder's program) where no print server answers: its own print
# server, the samples land as PDF files.
add_test(NAME e2e_run_command
  COMMAND dbus-run-session -- ${QUILLMERE_SYSTEM_PYTHON} ${e2e_dir}/run_command_test.py
    --run-script ${PROJECT_SOURCE_DIR}/scripts/run
    --build-dir ${CMAKE_BINARY_DIR})
set_tests_properties(e2e_run_command PROPERTIES TIMEOUT 120)

# A run started twice, ended by signals in the middle, and killed outright, then started again:
# each file printed once on the chosen printer, the earlier default back every time.
add_test(NAME e2e_run_safety
  COMMAND dbus-run-session -- ${QUILLMERE_SYSTEM_PYTHON} ${e2e_dir}/run_safety_test.py
    --program $<TARGET_FILE:quillmere>
    --print-server-script ${PROJECT_SOURCE_DIR}/scripts/print-server)
set_tests_properties(e2e_run_safety PROPERTIES TIMEOUT 300)

# Runs that meet failures (the chosen queue deleted, readers that fail, a file that is no PDF)
# and a printer choice behind the maker's own queues that survives a restart.
add_test(NAME e2e_run_failures
  COMMAND dbus-run-session -- ${QUILLMERE_SYSTEM_PYTHON} ${e2e_dir}/run_failures_test.py
    --program $<TARGET_FILE:quillmere>
    --print-server-script ${PROJECT_SOURCE_DIR}/scripts/print-server)
set_tests_properties(e2e_run_failures PROPERTIES TIMEOUT 300)

# Runs the user can trust: a second copy's run refused while the first prints, a failed restore
# followed by another run, and rows removed, moved and added during a run.
add_test(NAME e2e_run_trust
  COMMAND dbus-run-session -- ${QUILLMERE_SYSTEM_PYTHON} ${e2e_dir}/run_trust_test.py
    --program $<TARGET_FILE:quillmere>
    --print-server-script ${PROJECT_SOURCE_DIR}/scripts/print-server)
set_tests_properties(e2e_run_trust PROPERTIES TIMEOUT 420)

# A run started with Ctrl+P and stopped with Esc after its second file: the rest not printed, the
# list as it was, the earlier default back.
add_test(NAME e2e_run_stop
  COMMAND dbus-run-session -- ${QUILLMERE_SYSTEM_PYTHON} ${e2e_dir}/run_stop_test.py
    --program $<TARGET_FILE:quillmere>
    --print-server-script ${PROJECT_SOURCE_DIR}/scripts/print-server)
set_tests_properties(e2e_run_stop PROPERTIES TIMEOUT 300)

# What a screen reader meets: every control a person can reach has a name (AT-SPI).
add_test(NAME e2e_accessible_names
  COMMAND dbus-run-session -- ${QUILLMERE_SYSTEM_PYTHON} ${e2e_dir}/accessible_names_test.py
    --program $<TARGET_FILE:quillmere>)
set_tests_properties(e2e_accessible_names PROPERTIES TIMEOUT 120)

# A screen too small for the window's design size (200 % on 1280 x 800): the window fits.
add_test(NAME e2e_window_fits
  COMMAND dbus-run-session -- ${QUILLMERE_SYSTEM_PYTHON} ${e2e_dir}/window_fits_test.py
    --program $<TARGET_FILE:quillmere>)
set_tests_properties(e2e_window_fits PROPERTIES TIMEOUT 120)

# Open With: the files of the command line in the list, a later start's files handed to the open
# window, and a window of its own when the open one does not answer.
add_test(NAME e2e_open_with
  COMMAND dbus-run-session -- ${QUILLMERE_SYSTEM_PYTHON} ${e2e_dir}/open_with_test.py
    --program $<TARGET_FILE:quillmere>)
set_tests_properties(e2e_open_with PROPERTIES TIMEOUT 120)

# Files that do not come out: a stopped printer (asked first, then reported once), a failing
# backend, jobs cancelled and held on the server; a normal run says "Done." alone.
add_test(NAME e2e_job_reports
  COMMAND dbus-run-session -- ${QUILLMERE_SYSTEM_PYTHON} ${e2e_dir}/job_reports_test.py
    --program $<TARGET_FILE:quillmere>
    --print-server-script ${PROJECT_SOURCE_DIR}/scripts/print-server)
set_tests_properties(e2e_job_reports PROPERTIES TIMEOUT 480)
