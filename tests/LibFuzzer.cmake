# libFuzzer targets, built with clang beside the normal build where clang links them; without
# clang's fuzzer runtime the seeded loops of each area stand alone.
find_program(QUENDRIC_CLANGXX NAMES clang++ clang++-14)
if(QUENDRIC_CLANGXX AND NOT DEFINED QUENDRIC_LIBFUZZER_WORKS)
  set(probe ${CMAKE_CURRENT_BINARY_DIR}/fuzz_probe.cpp)
  file(WRITE ${probe} "#include <cstddef>\n#include <cstdint>\nextern \"C\" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }\n")
  execute_process(COMMAND ${QUENDRIC_CLANGXX} -fsanitize=fuzzer ${probe} -o ${CMAKE_CURRENT_BINARY_DIR}/fuzz_probe
                  RESULT_VARIABLE probe_result OUTPUT_QUIET ERROR_QUIET)
  if(probe_result EQUAL 0)
    set(QUENDRIC_LIBFUZZER_WORKS ON CACHE BOOL "clang links libFuzzer targets")
  else()
    set(QUENDRIC_LIBFUZZER_WORKS OFF CACHE BOOL "clang links libFuzzer targets")
  endif()
endif()

# quendric_add_libfuzzer(NAME target SOURCES files... LIBRARIES libs... MAX_LEN bytes)
# Builds the target from its own sources and every source of the (Qt-free) libraries, under
# ASan and UBSan, and runs it briefly as a test.
function(quendric_add_libfuzzer)
  cmake_parse_arguments(FUZZ "" "NAME;MAX_LEN" "SOURCES;LIBRARIES" ${ARGN})
  if(NOT (QUENDRIC_CLANGXX AND QUENDRIC_LIBFUZZER_WORKS))
    return()
  endif()
  set(sources ${FUZZ_SOURCES})
  foreach(lib ${FUZZ_LIBRARIES})
    get_target_property(lib_sources ${lib} SOURCES)
    get_target_property(lib_dir ${lib} SOURCE_DIR)
    foreach(src ${lib_sources})
      list(APPEND sources ${lib_dir}/${src})
    endforeach()
  endforeach()
  set(output ${CMAKE_CURRENT_BINARY_DIR}/${FUZZ_NAME})
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${QUENDRIC_CLANGXX} -std=c++17 -O1 -g -fsanitize=fuzzer,address,undefined
            -fno-sanitize-recover=undefined -I${CMAKE_SOURCE_DIR} ${sources} -o ${output}
    DEPENDS ${sources}
    COMMENT "Building the libFuzzer target ${FUZZ_NAME} with clang"
    VERBATIM)
  add_custom_target(${FUZZ_NAME}_build ALL DEPENDS ${output})
  add_test(NAME ${FUZZ_NAME} COMMAND ${output} -runs=30000 -seed=1 -max_len=${FUZZ_MAX_LEN} -timeout=10)
  set_tests_properties(${FUZZ_NAME} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1")
endfunction()
