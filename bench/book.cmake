add_executable(bench_book ${CMAKE_CURRENT_SOURCE_DIR}/bench_book.cpp)
target_link_libraries(bench_book PRIVATE quendric_book quendric_notation)
