add_executable(print_run_bench ${CMAKE_CURRENT_LIST_DIR}/print_run_bench.cpp)
target_link_libraries(print_run_bench PRIVATE quillmere_platform)
add_dependencies(print_run_bench quillmere_reader)
target_compile_definitions(print_run_bench PRIVATE
  "QUILLMERE_SOURCE_DIR=\"${PROJECT_SOURCE_DIR}\"" "QUILLMERE_STAGE_DIR=\"${QUILLMERE_STAGE_DIR}\"")
