# Move latency between two network sessions over loopback (needs the Qt program's libraries).
if(TARGET quendric_net_loopback)
  add_executable(bench_net ${CMAKE_CURRENT_LIST_DIR}/bench_net.cpp)
  target_link_libraries(bench_net PRIVATE quendric_net_loopback)
endif()
