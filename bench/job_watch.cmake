add_executable(job_watch_bench ${CMAKE_CURRENT_LIST_DIR}/job_watch_bench.cpp)
target_link_libraries(job_watch_bench PRIVATE quillmere_core Qt6::Core)
