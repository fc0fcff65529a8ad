# Add Folder and a folder drop on the real list over the folder-walk benchmark's tree, against
# find (prints times, ratios and the largest gap between processed events).
add_executable(add_folder_bench ${CMAKE_CURRENT_LIST_DIR}/add_folder_bench.cpp)
target_link_libraries(add_folder_bench PRIVATE quillmere_ui)
