# The window's events during a reader's wait, and the time per file with a reader that stays running.
add_executable(reader_wait_bench ${CMAKE_CURRENT_LIST_DIR}/reader_wait_bench.cpp)
target_link_libraries(reader_wait_bench PRIVATE quillmere_ui)
