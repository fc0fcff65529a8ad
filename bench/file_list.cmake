# The file list at a million rows: append, read back, clear half of it (prints times and memory).
add_executable(file_list_bench ${CMAKE_CURRENT_SOURCE_DIR}/file_list_bench.cpp)
target_link_libraries(file_list_bench PRIVATE quillmere_ui)
