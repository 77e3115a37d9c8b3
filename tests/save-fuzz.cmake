# The save reader under libFuzzer for a bounded time, seeded with real save files.
# The project compiler is g++; libFuzzer needs clang, so the target is built by clang++-14
# directly from the reader's sources. Reported as skipped where clang++-14 is missing.
find_program(DICHROMA_CLANGXX_FUZZ NAMES clang++-14)
set(SAVE_FUZZ_CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/save/corpus)
if(DICHROMA_CLANGXX_FUZZ)
  # The save format's own sources only (the records, the stream codec and its JSON form); the
  # engine's log is replaced by a stub so the fuzzer needs nothing else of the engine.
  set(SAVE_FUZZ_SOURCES)
  foreach(unit AchievementsDynamicData CoreLog GameCenterDynamicData GameDynamicData LevelDynamicData
               NrbfDocument PlayerDynamicData SaveJson SaveStreamCodec ScoreDictionary
               SerializationHelpers WorldDynamicData)
    list(APPEND SAVE_FUZZ_SOURCES ${PROJECT_SOURCE_DIR}/game/core/${unit}.cpp)
  endforeach()
  list(APPEND SAVE_FUZZ_SOURCES ${PROJECT_SOURCE_DIR}/tools/fuzz/FuzzLogStub.cpp ${PROJECT_SOURCE_DIR}/tools/fuzz/FuzzPlatformStub.cpp)
  set(SAVE_FUZZ_BINARY ${CMAKE_CURRENT_BINARY_DIR}/save_reader_fuzzer)
  add_custom_command(
    OUTPUT ${SAVE_FUZZ_BINARY}
    COMMAND ${DICHROMA_CLANGXX_FUZZ} -std=c++20 -O1 -g -fno-omit-frame-pointer
            -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tools/fuzz/SaveReaderFuzz.cpp
            ${SAVE_FUZZ_SOURCES} -lfmt -o ${SAVE_FUZZ_BINARY}
    DEPENDS ${PROJECT_SOURCE_DIR}/tools/fuzz/SaveReaderFuzz.cpp ${SAVE_FUZZ_SOURCES}
    COMMENT "Building the save reader fuzzer with clang++-14"
    VERBATIM)
  add_custom_target(save_reader_fuzzer_build ALL DEPENDS ${SAVE_FUZZ_BINARY})
  # New inputs go to a build-folder corpus; the committed seeds stay as they are.
  add_test(NAME save_fuzz
    COMMAND sh -c "mkdir -p save-fuzz-corpus && exec \"$0\" -max_total_time=60 -rss_limit_mb=512 -malloc_limit_mb=64 -max_len=65536 -timeout=10 -print_final_stats=1 save-fuzz-corpus \"$1\""
            ${SAVE_FUZZ_BINARY} ${SAVE_FUZZ_CORPUS}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  # A small quarantine keeps the resident size well under the limit over a long run.
  set_tests_properties(save_fuzz PROPERTIES TIMEOUT 240 ENVIRONMENT "ASAN_OPTIONS=quarantine_size_mb=32:detect_leaks=1")
else()
  add_test(NAME save_fuzz COMMAND sh -c "echo 'clang++-14 not found: save fuzzer skipped'; exit 77")
  set_tests_properties(save_fuzz PROPERTIES SKIP_RETURN_CODE 77)
endif()
