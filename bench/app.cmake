# The settings file read at start and written by Apply/Save, at the largest size it is read.
add_executable(bench_settings ${CMAKE_CURRENT_LIST_DIR}/bench_settings.cpp)
target_link_libraries(bench_settings PRIVATE quendric_settings)
