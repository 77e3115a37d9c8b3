# The readers of outside data under libFuzzer, a short bounded run each (the save reader has its
# own file, save-fuzz.cmake). The project compiler is g++; libFuzzer needs clang, so each target
# is built by clang++-14 directly from the sources its reader needs, with the engine's log
# replaced by a stub. Seeds come from the shipped content and the test fixtures, copied into the
# build folder when CMake runs; new inputs go to a build-folder corpus. Reported as skipped where
# clang++-14 is missing. scripts/fuzz-campaign runs the same binaries for a long time.
find_program(DICHROMA_CLANGXX_FUZZ NAMES clang++-14)
set(DICHROMA_FUZZ_SECONDS 15 CACHE STRING "Seconds each reader fuzzer runs under ctest")

# dichroma_reader_fuzzer(NAME HARNESS file SOURCES files... SEEDS files... DICT file [LIBS libs...]
#                        [MAX_LEN bytes] [ENV vars...])
# The bounded run of one fuzzer in ./test: its seeds (F_SEEDS) gathered in one folder the fuzzer
# only reads, its dictionary (F_DICT), longest input F_MAX_LEN and extra environment F_ENV, all
# from the calling function; memory limits in MB.
function(dichroma_fuzz_test name binary rss_mb malloc_mb)
  set(seeds ${CMAKE_CURRENT_BINARY_DIR}/fuzz-seeds/${name})
  file(REMOVE_RECURSE ${seeds})
  file(MAKE_DIRECTORY ${seeds})
  file(COPY ${F_SEEDS} DESTINATION ${seeds})
  set(dict ${PROJECT_SOURCE_DIR}/tools/fuzz/${F_DICT})
  add_test(NAME ${name}
    COMMAND sh -c "mkdir -p ${name}-corpus && exec \"$0\" -max_total_time=${DICHROMA_FUZZ_SECONDS} -rss_limit_mb=${rss_mb} -malloc_limit_mb=${malloc_mb} -max_len=${F_MAX_LEN} -timeout=10 -print_final_stats=1 -dict=\"$1\" ${name}-corpus \"$2\""
            ${binary} ${dict} ${seeds}
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES TIMEOUT 120
    ENVIRONMENT "ASAN_OPTIONS=quarantine_size_mb=32:detect_leaks=1;${F_ENV}")
endfunction()

function(dichroma_reader_fuzzer name)
  cmake_parse_arguments(F "" "HARNESS;DICT;MAX_LEN" "SOURCES;SEEDS;LIBS;ENV" ${ARGN})
  if(NOT F_MAX_LEN)
    set(F_MAX_LEN 65536)
  endif()
  if(NOT DICHROMA_CLANGXX_FUZZ)
    add_test(NAME ${name} COMMAND sh -c "echo 'clang++-14 not found: ${name} skipped'; exit 77")
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
    return()
  endif()
  set(binary ${CMAKE_CURRENT_BINARY_DIR}/fuzzers/${name})
  set(sources ${PROJECT_SOURCE_DIR}/tools/fuzz/${F_HARNESS} ${PROJECT_SOURCE_DIR}/tools/fuzz/FuzzLogStub.cpp)
  foreach(s ${F_SOURCES})
    list(APPEND sources ${PROJECT_SOURCE_DIR}/${s})
  endforeach()
  add_custom_command(
    OUTPUT ${binary}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/fuzzers
    COMMAND ${DICHROMA_CLANGXX_FUZZ} -std=c++20 -O1 -g -fno-omit-frame-pointer
            -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined
            -I${PROJECT_SOURCE_DIR} ${sources} -lfmt ${F_LIBS} -o ${binary}
    DEPENDS ${sources}
    COMMENT "Building the ${name} fuzzer with clang++-14"
    VERBATIM)
  add_custom_target(${name}_build ALL DEPENDS ${binary})
  dichroma_fuzz_test(${name} ${binary} 512 128)
endfunction()

file(GLOB FUZZ_LEVEL_SCRIPTS ${PROJECT_SOURCE_DIR}/content/levels/*.inputs ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/levels/*.inputs)
file(GLOB FUZZ_SCRIPT_SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/fuzz/scripts/*)
dichroma_reader_fuzzer(script_fuzz
  HARNESS InputScriptFuzz.cpp DICT scripts.dict
  SOURCES game/util/InputScript.cpp engine/platform/RunScript.cpp engine/input/KeyCode.cpp
  SEEDS ${FUZZ_LEVEL_SCRIPTS} ${FUZZ_SCRIPT_SEEDS})

file(GLOB FUZZ_SETTINGS_SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/platform/*.json ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/fuzz/settings/*)
dichroma_reader_fuzzer(settings_fuzz
  HARNESS KeyValueStoreFuzz.cpp DICT json.dict
  SOURCES engine/platform/KeyValueStore.cpp engine/platform/AtomicFile.cpp engine/base/System.cpp
          tools/fuzz/FuzzPlatformStub.cpp
  SEEDS ${FUZZ_SETTINGS_SEEDS} MAX_LEN 16384)

set(FUZZ_SAVE_JSON_SOURCES)
foreach(unit AchievementsDynamicData CoreLog GameCenterDynamicData GameDynamicData LevelDynamicData
             NrbfDocument PlayerDynamicData SaveJson SaveStreamCodec ScoreDictionary
             SerializationHelpers WorldDynamicData)
  list(APPEND FUZZ_SAVE_JSON_SOURCES game/core/${unit}.cpp)
endforeach()
list(APPEND FUZZ_SAVE_JSON_SOURCES tools/fuzz/FuzzPlatformStub.cpp)
file(GLOB FUZZ_SAVE_JSON_SEEDS ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/save/*.json ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/fuzz/save-json/*)
dichroma_reader_fuzzer(save_json_fuzz
  HARNESS SaveJsonFuzz.cpp DICT save-json.dict
  SOURCES ${FUZZ_SAVE_JSON_SOURCES}
  SEEDS ${FUZZ_SAVE_JSON_SEEDS} MAX_LEN 262144)

file(GLOB FUZZ_MAP_SEEDS ${PROJECT_SOURCE_DIR}/content/levels/*.tmj ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/levels/*.tmj
     ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/levels/broken/*.tmj ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/fuzz/maps/*)
dichroma_reader_fuzzer(map_fuzz
  HARNESS TiledMapFuzz.cpp DICT tiled-map.dict
  SOURCES engine/data/TiledMap.cpp game/gameplay/LevelDescription.cpp
          engine/physics/ConvexDecomposition.cpp engine/physics/PolygonOutlineCheck.cpp
  LIBS -lbox2d
  SEEDS ${FUZZ_MAP_SEEDS} MAX_LEN 262144)

# The clang++-14 object of one source for the whole-program fuzzers, made once and shared by them.
# The whole-program fuzzers compile every engine and game source a second time, with clang: in
# ./test that is most of a two-core machine's build, so they are built unoptimised and without
# line tables there (half the compile time; the 15 s run needs no speed). A long campaign can
# ask for more: cmake --preset asan -DDICHROMA_FUZZ_PROGRAM_FLAGS="-O1 -g1" (docs/fuzzing.md).
set(DICHROMA_FUZZ_PROGRAM_FLAGS "-O0 -g0" CACHE STRING "Optimisation and debug flags of the whole-program fuzzers' objects")
separate_arguments(DICHROMA_FUZZ_PROGRAM_FLAGS)

function(dichroma_program_fuzzer_object src out)
  file(RELATIVE_PATH rel ${PROJECT_SOURCE_DIR} ${src})
  set(obj ${CMAKE_CURRENT_BINARY_DIR}/fuzz-objects/${rel}.o)
  set(${out} ${obj} PARENT_SCOPE)
  get_property(made GLOBAL PROPERTY DICHROMA_FUZZ_OBJECT_${rel})
  if(made)
    return()
  endif()
  set_property(GLOBAL PROPERTY DICHROMA_FUZZ_OBJECT_${rel} ON)
  # The engine's and the game's include folders and definitions (their private libraries' too).
  set(includes "$<TARGET_PROPERTY:dichroma_engine,INCLUDE_DIRECTORIES>;$<TARGET_PROPERTY:dichroma_game,INCLUDE_DIRECTORIES>")
  set(defines "$<TARGET_PROPERTY:dichroma_engine,COMPILE_DEFINITIONS>")
  get_filename_component(obj_dir ${obj} DIRECTORY)
  add_custom_command(
    OUTPUT ${obj}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${obj_dir}
    COMMAND ${CMAKE_CXX_COMPILER_LAUNCHER} ${DICHROMA_CLANGXX_FUZZ} -std=c++20 ${DICHROMA_FUZZ_PROGRAM_FLAGS} -fno-omit-frame-pointer
            -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
            -w "-I$<JOIN:${includes},;-I>" "-D$<JOIN:${defines},;-D>"
            -isystem /usr/include/stb -MD -MF ${obj}.d -c ${src} -o ${obj}
    DEPENDS ${src}
    DEPFILE ${obj}.d
    COMMENT "Fuzzer object ${rel}"
    COMMAND_EXPAND_LISTS
    VERBATIM)
endfunction()

# dichroma_program_fuzzer(NAME HARNESS file SEEDS files... DICT file [MAX_LEN bytes] [ENV vars...])
# A fuzzer over the whole engine and game (every component type the registry knows), for readers
# whose data can name any of them. Each source becomes its own clang++-14 object, so the build
# runs them in parallel and rebuilds only what changed; the log stays the engine's own.
function(dichroma_program_fuzzer name)
  cmake_parse_arguments(F "" "HARNESS;DICT;MAX_LEN" "SEEDS;ENV" ${ARGN})
  if(NOT F_MAX_LEN)
    set(F_MAX_LEN 65536)
  endif()
  if(NOT DICHROMA_CLANGXX_FUZZ)
    add_test(NAME ${name} COMMAND sh -c "echo 'clang++-14 not found: ${name} skipped'; exit 77")
    set_tests_properties(${name} PROPERTIES SKIP_RETURN_CODE 77)
    return()
  endif()
  file(GLOB_RECURSE program_sources CONFIGURE_DEPENDS
       ${PROJECT_SOURCE_DIR}/engine/*.cpp ${PROJECT_SOURCE_DIR}/game/*.cpp)
  set(objects)
  foreach(src ${PROJECT_SOURCE_DIR}/tools/fuzz/${F_HARNESS} ${program_sources})
    dichroma_program_fuzzer_object(${src} obj)
    list(APPEND objects ${obj})
  endforeach()
  set(binary ${CMAKE_CURRENT_BINARY_DIR}/fuzzers/${name})
  add_custom_command(
    OUTPUT ${binary}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/fuzzers
    COMMAND ${DICHROMA_CLANGXX_FUZZ} -fsanitize=fuzzer,address,undefined ${objects} -o ${binary}
            -lSDL2 -lbox2d -lepoxy -lopenal -lvorbisfile -lvorbis -logg -lkissfft-float -lfreetype
            -lharfbuzz -lfribidi -limgui -lstb -ldl -lspdlog -lfmt
    DEPENDS ${objects}
    COMMENT "Linking the ${name} fuzzer"
    VERBATIM)
  add_custom_target(${name}_build ALL DEPENDS ${binary})
  dichroma_fuzz_test(${name} ${binary} 1024 256)
endfunction()

file(GLOB_RECURSE FUZZ_DOCUMENT_SEEDS ${PROJECT_SOURCE_DIR}/content/scenes/*.scene.json
     ${PROJECT_SOURCE_DIR}/content/prefabs/*.prefab.json ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/data/scenes/*.json
     ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/data/prefabs/*.json ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/fuzz/documents/*)
dichroma_program_fuzzer(document_fuzz
  HARNESS SceneDocumentFuzz.cpp DICT scene-document.dict
  SEEDS ${FUZZ_DOCUMENT_SEEDS} MAX_LEN 262144)

# String tables and their check, with the localisation's reader. Seeds: one per area of the shipped
# tables and language other than English, holding the English file and that language's
# ("== LANG/AREA" sections, as the harness reads), so a seed fits the fuzzer's longest input.
if(EXISTS ${PROJECT_SOURCE_DIR}/game/localization/StringTableCheck.cpp)
  set(strings_seeds ${CMAKE_CURRENT_BINARY_DIR}/fuzz-string-seeds)
  file(REMOVE_RECURSE ${strings_seeds})
  file(MAKE_DIRECTORY ${strings_seeds})
  file(GLOB english_areas ${PROJECT_SOURCE_DIR}/content/strings/EN/*.json)
  file(GLOB string_languages LIST_DIRECTORIES true ${PROJECT_SOURCE_DIR}/content/strings/*)
  foreach(area_file ${english_areas})
    get_filename_component(area ${area_file} NAME_WE)
    file(READ ${area_file} english)
    foreach(language_dir ${string_languages})
      get_filename_component(language ${language_dir} NAME)
      if(NOT language STREQUAL "EN" AND EXISTS ${language_dir}/${area}.json)
        file(READ ${language_dir}/${area}.json body)
        file(WRITE ${strings_seeds}/${area}-${language}.tables "== EN/${area}\n${english}== ${language}/${area}\n${body}")
      endif()
    endforeach()
  endforeach()
  file(GLOB FUZZ_STRING_SEEDS ${strings_seeds}/* ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/fuzz/strings/*)
  dichroma_program_fuzzer(strings_fuzz
    HARNESS StringTableFuzz.cpp DICT strings.dict
    SEEDS ${FUZZ_STRING_SEEDS} MAX_LEN 4096)
endif()
