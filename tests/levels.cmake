# Every shipped level must be finishable: replays content/levels/NAME.inputs on NAME headless and
# fails unless the run reaches the finish.
set(DICHROMA_LEVELS_DATA ${CMAKE_CURRENT_BINARY_DIR}/levels-data)
file(GLOB DICHROMA_LEVEL_SOLUTIONS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/levels/*.inputs)
foreach(solution ${DICHROMA_LEVEL_SOLUTIONS})
  get_filename_component(level ${solution} NAME_WE)
  add_test(NAME levels.solution.${level}
           COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:dichroma>|simulate|${level}|--inputs|${solution}|--json|--data-dir|${DICHROMA_LEVELS_DATA}/${level}"
                   -DEXPECTED_CODE=0 "-DEXPECTED_OUTPUT=\"finished\":true" -DCLEAN_DIR=${DICHROMA_LEVELS_DATA}/${level}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectExit.cmake)
  set_tests_properties(levels.solution.${level} PROPERTIES TIMEOUT 120)
endforeach()

# The command line's own errors: a bad script line, an unknown level, a broken map.
set(DICHROMA_LEVEL_FIXTURES ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/levels)
function(dichroma_simulate_test name code regex)
  string(REPLACE ";" "|" args "${ARGN}")
  add_test(NAME levels.simulate.${name}
           COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:dichroma>|simulate|${args}" -DEXPECTED_CODE=${code}
                   "-DEXPECTED_OUTPUT=${regex}" -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectExit.cmake)
  set_tests_properties(levels.simulate.${name} PROPERTIES TIMEOUT 120)
endfunction()
dichroma_simulate_test(map_path 0 "\"level\":\"LevelT-0-0\",\"finished\":true"
                       ${DICHROMA_LEVEL_FIXTURES}/run.tmj --json)
dichroma_simulate_test(map_as_other_level 0 "\"level\":\"Level-0-3\",\"finished\":false,\"dead\":true"
                       ${DICHROMA_LEVEL_FIXTURES}/wrong-floor.tmj --world 0 --level 3 --json)
dichroma_simulate_test(bad_script 2 "bad.inputs: line 3: unknown action 'hop'"
                       ${DICHROMA_LEVEL_FIXTURES}/run.tmj --inputs ${DICHROMA_LEVEL_FIXTURES}/bad.inputs)
dichroma_simulate_test(unknown_level 2 "unknown level 'Level-7-7'" Level-7-7)
dichroma_simulate_test(broken_map 3 "unknown-class.tmj: object 4: unknown class 'Spring'"
                       ${DICHROMA_LEVEL_FIXTURES}/broken/unknown-class.tmj)
dichroma_simulate_test(timeout 0 "\"timeout\":true" ${DICHROMA_LEVEL_FIXTURES}/run.tmj --max-seconds 0.5 --json)

# The bot: finds a jump and a switch on a small map and writes the script; runs out of budget on a
# gap no jump clears (exit 1, the best partial script); keeps a start given with --inputs.
set(DICHROMA_BOT_OUT ${CMAKE_CURRENT_BINARY_DIR}/levels-bot-gap.inputs)
add_test(NAME levels.simulate.bot_writes_script
         COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:dichroma>|simulate|${DICHROMA_LEVEL_FIXTURES}/bot-gap.tmj|--bot|--out|${DICHROMA_BOT_OUT}"
                 -DEXPECTED_CODE=0 "-DEXPECTED_OUTPUT=bot: [0-9]+ runs, best progress 1.00.*bot: found a script that finishes"
                 -DEXPECTED_FILE=${DICHROMA_BOT_OUT} -DCLEAN_DIR=${DICHROMA_BOT_OUT}
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectExit.cmake)
set_tests_properties(levels.simulate.bot_writes_script PROPERTIES TIMEOUT 300)
dichroma_simulate_test(bot_budget 1 "best partial script of dichroma simulate --bot.*bot: [0-9]+ runs, best progress 0\\.[0-9][0-9], [0-9.]+ s"
                       ${DICHROMA_LEVEL_FIXTURES}/bot-impossible.tmj --bot --budget 1)
dichroma_simulate_test(bot_keeps_start 0 "^# LevelT-0-0: found by dichroma simulate --bot[^\n]*\n60 jump\\+\n64 jump-\n[0-9]+ "
                       ${DICHROMA_LEVEL_FIXTURES}/bot-gap.tmj --bot --inputs ${DICHROMA_LEVEL_FIXTURES}/bot-gap-start.inputs)
