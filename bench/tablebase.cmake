add_executable(bench_tablebase ${CMAKE_CURRENT_SOURCE_DIR}/bench_tablebase.cpp)
target_link_libraries(bench_tablebase PRIVATE quendric_tablebase)
target_compile_definitions(bench_tablebase PRIVATE
  QUENDRIC_SYZYGY_DATA="${CMAKE_SOURCE_DIR}/../shared/data/syzygy"
  QUENDRIC_GAVIOTA_DATA="/usr/share/gaviotatb/gtb4")
