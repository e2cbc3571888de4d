# One program per fuzz/*.cpp target (each defines LLVMFuzzerTestOneInput), with its seed corpus in
# fuzz/corpus/<name>/. Under clang it is a libFuzzer program; CTest replays the corpus and then
# fuzzes for a few seconds with a fixed seed, new inputs going to the build tree. Under another
# compiler FuzzReplayMain.cpp drives it and CTest replays the corpus.
set(TAVRIN_FUZZ_SECONDS 5 CACHE STRING "Seconds of fuzzing per target in the CTest run")
file(GLOB FUZZ_SRCS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/fuzz/*.cpp)
list(FILTER FUZZ_SRCS EXCLUDE REGEX "/FuzzReplayMain\\.cpp$")
add_custom_target(fuzz_all)
foreach(f ${FUZZ_SRCS})
  get_filename_component(name ${f} NAME_WE)
  set(target fuzz_${name})
  set(corpus ${CMAKE_SOURCE_DIR}/fuzz/corpus/${name})
  if(TAVRIN_LIBFUZZER)
    add_executable(${target} ${f})
    target_link_options(${target} PRIVATE -fsanitize=fuzzer)
  else()
    add_executable(${target} ${f} ${CMAKE_SOURCE_DIR}/fuzz/FuzzReplayMain.cpp)
  endif()
  target_compile_options(${target} PRIVATE ${TAVRIN_WARNINGS})
  target_link_libraries(${target} PRIVATE tavrin_game tavrin_devserver_lib)
  add_dependencies(fuzz_all ${target})
  if(TAVRIN_LIBFUZZER)
    set(found ${CMAKE_BINARY_DIR}/fuzz-found/${name})
    file(MAKE_DIRECTORY ${found} ${CMAKE_BINARY_DIR}/fuzz-artifacts)
    add_test(NAME fuzz.${name}
      COMMAND ${target} -seed=1 -max_total_time=${TAVRIN_FUZZ_SECONDS} -timeout=10 -rss_limit_mb=2048
              -artifact_prefix=${CMAKE_BINARY_DIR}/fuzz-artifacts/${name}- ${found} ${corpus})
  else()
    add_test(NAME fuzz.${name} COMMAND ${target} ${corpus})
  endif()
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz
    ENVIRONMENT "TAVRIN_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp;TAVRIN_ART_ROOT=off;ASAN_OPTIONS=detect_leaks=1")
endforeach()
