# A match without a window: the program's processor time per game beside the engines', and the
# time from asking for a move to its arrival (median and worst).
if(TARGET quendric_match AND TARGET quendric_match_engine)
  add_executable(bench_match ${CMAKE_CURRENT_LIST_DIR}/bench_match.cpp)
  target_link_libraries(bench_match PRIVATE quendric_match)
  target_compile_definitions(bench_match PRIVATE QUENDRIC_MATCH_ENGINE="$<TARGET_FILE:quendric_match_engine>")
  add_dependencies(bench_match quendric_match_engine)
endif()
