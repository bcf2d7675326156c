# The board window: time to the first painted board and memory after start (the real program,
# started anew each run), and the time of one Redraw.
if(QUENDRIC_BUILD_APP)
  add_executable(bench_view bench_view.cpp)
  target_link_libraries(bench_view PRIVATE quendric_view)
  target_compile_definitions(bench_view PRIVATE QUENDRIC_PROGRAM="$<TARGET_FILE:quendric>")
  add_dependencies(bench_view quendric)
endif()

# The move list: one move added to a long game, for the list model and its view.
add_executable(bench_move_list bench_move_list.cpp)
target_link_libraries(bench_move_list PRIVATE quendric_view)
