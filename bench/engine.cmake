# Engines on one board with the scripted test engine: the time the program adds per move, and
# how long a flood of analysis lines keeps the event loop from running.
if(TARGET quendric_engines_harness)
  add_executable(bench_engine ${CMAKE_CURRENT_LIST_DIR}/bench_engine.cpp)
  target_link_libraries(bench_engine PRIVATE quendric_engines_harness)
  target_compile_definitions(bench_engine PRIVATE QUENDRIC_TEST_ENGINE="$<TARGET_FILE:quendric_test_engine>")
  add_dependencies(bench_engine quendric_test_engine)
endif()

# A hundred games back to back and floods of engine output: time, stalls, resident memory.
if(TARGET quendric_engines_harness)
  add_executable(bench_soak ${CMAKE_CURRENT_LIST_DIR}/bench_soak.cpp)
  target_link_libraries(bench_soak PRIVATE quendric_engines_harness)
  target_compile_definitions(bench_soak PRIVATE QUENDRIC_TEST_ENGINE="$<TARGET_FILE:quendric_test_engine>")
  add_dependencies(bench_soak quendric_test_engine)
endif()

# Analysis rows: a MultiPV flood of UCI info lines read into rows with their PVs in SAN.
add_executable(bench_analysis ${CMAKE_CURRENT_LIST_DIR}/bench_analysis.cpp)
target_link_libraries(bench_analysis PRIVATE quendric_engine_logic)

# The analysis panel under a flood of MultiPV info lines: event-loop stalls and the rows shown.
if(TARGET quendric_engines_harness AND TARGET quendric_analysis)
  add_executable(bench_analysis_panel ${CMAKE_CURRENT_LIST_DIR}/bench_analysis_panel.cpp)
  target_link_libraries(bench_analysis_panel PRIVATE quendric_engines_harness quendric_analysis)
  target_compile_definitions(bench_analysis_panel PRIVATE QUENDRIC_TEST_ENGINE="$<TARGET_FILE:quendric_test_engine>")
  add_dependencies(bench_analysis_panel quendric_test_engine)
endif()
