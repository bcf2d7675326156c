# libFuzzer targets, built with clang in one sub-build (tests/fuzz) beside the normal build:
# the Qt-free libraries are compiled there once, into one instrumented archive that every
# target links, so a new target costs one small source file. Without clang's fuzzer runtime,
# or with QUENDRIC_LIBFUZZER off (the sanitizer build, whose seeded loops already run under
# ASan), the seeded loops of each area stand alone.
option(QUENDRIC_LIBFUZZER "Build the libFuzzer targets with clang and run them briefly as tests" ON)

find_program(QUENDRIC_CLANGXX NAMES clang++ clang++-14)
if(QUENDRIC_LIBFUZZER AND QUENDRIC_CLANGXX AND NOT DEFINED QUENDRIC_LIBFUZZER_WORKS)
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

# Executions of each target in the test command: enough to replay the seeds and mutate a while.
set(QUENDRIC_FUZZ_TEST_RUNS 30000 CACHE STRING "executions of each libFuzzer target in the test command")
set(QUENDRIC_FUZZ_BINARY_DIR ${CMAKE_BINARY_DIR}/fuzz)
set(QUENDRIC_FUZZ_SEED_ROOT ${CMAKE_SOURCE_DIR}/tests/fuzz/seeds)

# quendric_add_libfuzzer(NAME target SOURCES files... [SUPPORT files...] LIBRARIES libs...
#                        MAX_LEN bytes [RUNS executions] [SEEDS dirs...])
# SOURCES: the target's own files (LLVMFuzzerTestOneInput). SUPPORT: test helpers that other
# targets may share; they go into the common archive, once. LIBRARIES: the Qt-free libraries the
# target needs; the target is left out where one of them is not built. SEEDS: corpus folders
# read besides tests/fuzz/seeds/<target> when that exists; the target writes what it finds to
# <build>/fuzz/corpus/<target>. Run briefly as a test by the test command: RUNS executions
# (QUENDRIC_FUZZ_TEST_RUNS unless given, for a slow target); faulty inputs go to <build>/fuzz/faults.
function(quendric_add_libfuzzer)
  cmake_parse_arguments(FUZZ "" "NAME;MAX_LEN;RUNS" "SOURCES;SUPPORT;LIBRARIES;SEEDS" ${ARGN})
  if(NOT FUZZ_RUNS)
    set(FUZZ_RUNS ${QUENDRIC_FUZZ_TEST_RUNS})
  endif()
  if(NOT (QUENDRIC_LIBFUZZER AND QUENDRIC_CLANGXX AND QUENDRIC_LIBFUZZER_WORKS))
    return()
  endif()
  foreach(lib ${FUZZ_LIBRARIES})
    if(NOT TARGET ${lib})
      return()
    endif()
  endforeach()
  set(sources)
  foreach(src ${FUZZ_SOURCES})
    get_filename_component(src ${src} ABSOLUTE)
    list(APPEND sources ${src})
  endforeach()
  set(support)
  foreach(src ${FUZZ_SUPPORT})
    get_filename_component(src ${src} ABSOLUTE)
    list(APPEND support ${src})
  endforeach()
  set(seeds)
  if(IS_DIRECTORY ${QUENDRIC_FUZZ_SEED_ROOT}/${FUZZ_NAME})
    list(APPEND seeds ${QUENDRIC_FUZZ_SEED_ROOT}/${FUZZ_NAME})
  endif()
  foreach(dir ${FUZZ_SEEDS})
    get_filename_component(dir ${dir} ABSOLUTE)
    if(IS_DIRECTORY ${dir})
      list(APPEND seeds ${dir})
    endif()
  endforeach()
  set_property(GLOBAL APPEND PROPERTY QUENDRIC_FUZZ_TARGETS ${FUZZ_NAME})
  set_property(GLOBAL APPEND PROPERTY QUENDRIC_FUZZ_LIBRARIES ${FUZZ_LIBRARIES})
  set_property(GLOBAL APPEND PROPERTY QUENDRIC_FUZZ_SUPPORT ${support})
  set_property(GLOBAL PROPERTY QUENDRIC_FUZZ_${FUZZ_NAME}_SOURCES ${sources})

  set(corpus ${QUENDRIC_FUZZ_BINARY_DIR}/corpus/${FUZZ_NAME})
  file(MAKE_DIRECTORY ${corpus} ${QUENDRIC_FUZZ_BINARY_DIR}/faults)
  add_test(NAME ${FUZZ_NAME}
           COMMAND ${QUENDRIC_FUZZ_BINARY_DIR}/${FUZZ_NAME} -runs=${FUZZ_RUNS} -seed=1
                   -max_len=${FUZZ_MAX_LEN} -timeout=10 -malloc_limit_mb=256
                   -artifact_prefix=${QUENDRIC_FUZZ_BINARY_DIR}/faults/${FUZZ_NAME}- ${corpus} ${seeds})
  set_tests_properties(${FUZZ_NAME} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1" LABELS fuzz)
  # For bench/fuzz_long.sh: the length limit and the seed folders of each target.
  string(REPLACE ";" " " seed_text "${seeds}")
  set_property(GLOBAL APPEND PROPERTY QUENDRIC_FUZZ_MANIFEST "${FUZZ_NAME} ${FUZZ_MAX_LEN} ${seed_text}")
endfunction()

# The sources of the given libraries and of every quendric library they link.
function(quendric_fuzz_collect_sources out_var)
  set(pending ${ARGN})
  set(seen)
  set(result)
  while(pending)
    list(POP_FRONT pending lib)
    if(lib IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${lib})
    get_target_property(lib_sources ${lib} SOURCES)
    get_target_property(lib_dir ${lib} SOURCE_DIR)
    foreach(src ${lib_sources})
      if(NOT IS_ABSOLUTE ${src})
        set(src ${lib_dir}/${src})
      endif()
      list(APPEND result ${src})
    endforeach()
    get_target_property(links ${lib} LINK_LIBRARIES)
    if(NOT links)
      set(links)
    endif()
    foreach(dep ${links})
      if(dep STREQUAL "Threads::Threads")
        continue()  # the C library holds the threads (glibc 2.34 and later)
      endif()
      if(NOT dep MATCHES "^quendric_")
        message(FATAL_ERROR "libFuzzer targets need Qt-free libraries: ${lib} links ${dep}")
      endif()
      list(APPEND pending ${dep})
    endforeach()
  endwhile()
  set(${out_var} ${result} PARENT_SCOPE)
endfunction()

# Called once after every area has added its targets: writes their list for the clang sub-build
# and adds that sub-build to the normal one.
function(quendric_finish_libfuzzers)
  get_property(targets GLOBAL PROPERTY QUENDRIC_FUZZ_TARGETS)
  if(NOT targets)
    return()
  endif()
  get_property(libraries GLOBAL PROPERTY QUENDRIC_FUZZ_LIBRARIES)
  get_property(support GLOBAL PROPERTY QUENDRIC_FUZZ_SUPPORT)
  list(REMOVE_DUPLICATES libraries)
  list(REMOVE_DUPLICATES support)
  quendric_fuzz_collect_sources(library_sources ${libraries})

  set(text "# Written by tests/LibFuzzer.cmake.\n")
  string(APPEND text "set(QUENDRIC_FUZZ_LIBRARY_SOURCES \"${library_sources};${support}\")\n")
  string(APPEND text "set(QUENDRIC_FUZZ_TARGETS \"${targets}\")\n")
  foreach(name ${targets})
    get_property(sources GLOBAL PROPERTY QUENDRIC_FUZZ_${name}_SOURCES)
    string(APPEND text "set(QUENDRIC_FUZZ_${name}_SOURCES \"${sources}\")\n")
  endforeach()
  # Rewritten only when it changes, so that the sub-build reconfigures only then.
  file(WRITE ${CMAKE_BINARY_DIR}/fuzz_targets.cmake.new "${text}")
  configure_file(${CMAKE_BINARY_DIR}/fuzz_targets.cmake.new ${CMAKE_BINARY_DIR}/fuzz_targets.cmake COPYONLY)

  get_property(manifest GLOBAL PROPERTY QUENDRIC_FUZZ_MANIFEST)
  list(JOIN manifest "\n" manifest_text)
  file(WRITE ${QUENDRIC_FUZZ_BINARY_DIR}/targets.txt "${manifest_text}\n")

  include(ExternalProject)
  ExternalProject_Add(quendric_fuzzers
    SOURCE_DIR ${CMAKE_SOURCE_DIR}/tests/fuzz
    BINARY_DIR ${QUENDRIC_FUZZ_BINARY_DIR}
    CMAKE_ARGS -DCMAKE_CXX_COMPILER=${QUENDRIC_CLANGXX}
               -DQUENDRIC_SOURCE_DIR=${CMAKE_SOURCE_DIR}
               -DQUENDRIC_FUZZ_LIST=${CMAKE_BINARY_DIR}/fuzz_targets.cmake
    INSTALL_COMMAND ""
    # The sub-build checks its own sources; it must look at them on every build.
    BUILD_ALWAYS ON)
endfunction()
