# ctest script: builds the ranking reader fuzzer with clang in BUILD_DIR, then runs it
# for SECONDS seconds on a fresh work corpus plus the seeds kept beside this script.
# Without clang or libFuzzer it prints "FUZZ SKIPPED" and the test counts as skipped.
foreach(var SOURCE_DIR FUZZ_DIR BUILD_DIR SECONDS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "run_fuzz.cmake needs -D${var}=...")
  endif()
endforeach()

find_program(CLANGXX NAMES clang++ clang++-16 clang++-15 clang++-14)
if(NOT CLANGXX)
  message("FUZZ SKIPPED: no clang++ on this machine")
  return()
endif()

set(configure ${CMAKE_COMMAND} -S ${FUZZ_DIR} -B ${BUILD_DIR} -DCMAKE_CXX_COMPILER=${CLANGXX}
    -DTAVRELO_SOURCE_DIR=${SOURCE_DIR})
# Built with the main build's generator and tool: a machine set up without recommended
# packages has Ninja but no make. A tree made before with another generator is made anew.
if(GENERATOR)
  list(APPEND configure -G ${GENERATOR})
  if(MAKE_PROGRAM)
    list(APPEND configure -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM})
  endif()
  if(EXISTS ${BUILD_DIR}/CMakeCache.txt)
    file(STRINGS ${BUILD_DIR}/CMakeCache.txt cached REGEX "^CMAKE_GENERATOR:INTERNAL=")
    if(NOT cached STREQUAL "CMAKE_GENERATOR:INTERNAL=${GENERATOR}")
      file(REMOVE_RECURSE ${BUILD_DIR})
    endif()
  endif()
endif()
if(QT6_DIR)
  list(APPEND configure -DQt6_DIR=${QT6_DIR})
endif()
execute_process(COMMAND ${configure} RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(rc)
  message(FATAL_ERROR "configuring the fuzzer failed:\n${log}")
endif()
if(EXISTS ${BUILD_DIR}/no-libfuzzer)
  message("FUZZ SKIPPED: ${CLANGXX} cannot link -fsanitize=fuzzer (is libclang-rt installed?)")
  return()
endif()

execute_process(COMMAND ${CMAKE_COMMAND} --build ${BUILD_DIR} RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(rc)
  message(FATAL_ERROR "building the fuzzer failed:\n${log}")
endif()

set(work ${BUILD_DIR}/corpus)
file(REMOVE_RECURSE ${work} ${BUILD_DIR}/artifacts)
file(MAKE_DIRECTORY ${work} ${BUILD_DIR}/artifacts)
execute_process(
  COMMAND ${BUILD_DIR}/ranking_reader_fuzz -max_total_time=${SECONDS} -timeout=10 -print_final_stats=1
          -artifact_prefix=${BUILD_DIR}/artifacts/ ${work} ${FUZZ_DIR}/corpus
  RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
message("${log}")
if(rc)
  message(FATAL_ERROR "the fuzzer found a failing input (exit ${rc}); see ${BUILD_DIR}/artifacts")
endif()
