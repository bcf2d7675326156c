# The database benchmark and its collection generator (bench/database_bench.sh runs both).
add_executable(make_database_collection ${CMAKE_CURRENT_SOURCE_DIR}/make_database_collection.cpp)
target_link_libraries(make_database_collection PRIVATE quendric_book)

add_executable(bench_database ${CMAKE_CURRENT_SOURCE_DIR}/bench_database.cpp)
target_link_libraries(bench_database PRIVATE quendric_database)
