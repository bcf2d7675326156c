add_executable(bench_files ${CMAKE_CURRENT_SOURCE_DIR}/bench_files.cpp ${CMAKE_CURRENT_SOURCE_DIR}/RandomGames.cpp)
target_link_libraries(bench_files PRIVATE quendric_games)

# The collection of the conversion benchmark (bench/convert_bench.sh).
add_executable(make_collection ${CMAKE_CURRENT_SOURCE_DIR}/make_collection.cpp ${CMAKE_CURRENT_SOURCE_DIR}/RandomGames.cpp)
target_link_libraries(make_collection PRIVATE quendric_games)
