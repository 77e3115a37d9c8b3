# Every shipped level must be finishable, and its scripts must earn what their names say. For a
# level NAME, content/levels holds:
#   NAME.inputs            finishes the level
#   NAME.all.inputs        finishes with every coin and crystal
#   NAME.noswitch.inputs   finishes without a colour switch, played after NAME.all.inputs on the same
#                          progress (the coins and crystals run opens the no-switch route)
#   NAME.star.inputs       finishes with the extra star, played on the progress of a finished game
#                          (tests/fixtures/levels/finished-game.json: every level finished with its
#                          coins, crystals and no-switch objectives, no extra star yet), since the
#                          star is offered only once the last level of the last world is finished
# Each is replayed headless by `simulate --json` and its result checked (tests/support/ExpectRun.cmake).
set(DICHROMA_LEVELS_DATA ${CMAKE_CURRENT_BINARY_DIR}/levels-data)
file(GLOB DICHROMA_LEVEL_SCRIPTS CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/levels/*.inputs)
foreach(script ${DICHROMA_LEVEL_SCRIPTS})
  get_filename_component(file ${script} NAME)
  if(NOT file MATCHES "^([^.]+)(\\.(all|noswitch|star))?\\.inputs$")
    message(FATAL_ERROR "content/levels/${file}: a level script is NAME.inputs, NAME.all.inputs, NAME.noswitch.inputs or NAME.star.inputs")
  endif()
  set(level ${CMAKE_MATCH_1})
  set(proves ${CMAKE_MATCH_3})
  if(NOT proves)
    set(proves finish)
    set(test levels.solution.${level})
  else()
    set(test levels.${proves}.${level})
  endif()
  set(clean ON)
  set(data ${DICHROMA_LEVELS_DATA}/${level}.${proves})
  if(proves STREQUAL "all" OR proves STREQUAL "noswitch")
    set(data ${DICHROMA_LEVELS_DATA}/${level}.progress)
  endif()
  if(proves STREQUAL "noswitch")
    set(clean OFF)
  endif()
  set(progress "")
  if(proves STREQUAL "star")
    set(progress ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/levels/finished-game.json)
  endif()
  add_test(NAME ${test}
           COMMAND ${CMAKE_COMMAND} -DDICHROMA=$<TARGET_FILE:dichroma> -DLEVEL=${level} -DSCRIPT=${script}
                   -DDATA_DIR=${data} -DPROVES=${proves} -DCLEAN=${clean} -DPROGRESS=${progress}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectRun.cmake)
  set_tests_properties(${test} PROPERTIES TIMEOUT 120)
  if(proves STREQUAL "all")
    set_tests_properties(${test} PROPERTIES FIXTURES_SETUP levels.progress.${level})
  elseif(proves STREQUAL "noswitch")
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED levels.progress.${level})
  endif()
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

# `dichroma progress` on a fresh folder: only the first level and world are open, and nothing is
# written (it only reads).
set(DICHROMA_PROGRESS_DATA ${CMAKE_CURRENT_BINARY_DIR}/levels-progress-fresh)
add_test(NAME levels.progress.fresh_folder
         COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:dichroma>|progress|--data-dir|${DICHROMA_PROGRESS_DATA}"
                 -DEXPECTED_CODE=0
                 "-DEXPECTED_OUTPUT=^tessils 0 of 160, 0 levels finished, extra stars not offered yet\nworld \"Ocean\": open\n  LevelT-0-0  Unfinished [^\n]*\n  LevelT-0-1  Locked .*world \"Green\": locked\n  LevelT-1-0  Locked "
                 -DCLEAN_DIR=${DICHROMA_PROGRESS_DATA} -DUNEXPECTED_FILE=${DICHROMA_PROGRESS_DATA}/GameDynamicData
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectExit.cmake)

# The whole game played in order on one data folder: one test per world, chained by fixtures (each
# goes on from the progress the one before left), then the extra stars world by world, and the
# final count after the last world's.
set(DICHROMA_WHOLE_GAME_DATA ${CMAKE_CURRENT_BINARY_DIR}/wholegame-data)
file(READ ${PROJECT_SOURCE_DIR}/content/GameStaticData.json DICHROMA_STATIC_DATA)
string(JSON DICHROMA_WORLD_COUNT LENGTH "${DICHROMA_STATIC_DATA}" _worlds)
math(EXPR DICHROMA_LAST_WORLD "${DICHROMA_WORLD_COUNT} - 1")
set(previous "")
foreach(world RANGE ${DICHROMA_LAST_WORLD})
  list(APPEND DICHROMA_WHOLE_GAME_STEPS ${world})
endforeach()
foreach(world RANGE ${DICHROMA_LAST_WORLD})
  list(APPEND DICHROMA_WHOLE_GAME_STEPS stars${world})
endforeach()
foreach(step ${DICHROMA_WHOLE_GAME_STEPS})
  if(step MATCHES "^stars([0-9]+)$")
    set(test wholegame.stars.world${CMAKE_MATCH_1})
  else()
    set(test wholegame.world${step})
  endif()
  set(clean OFF)
  if(previous STREQUAL "")
    set(clean ON)
  endif()
  add_test(NAME ${test}
           COMMAND ${CMAKE_COMMAND} -DDICHROMA=$<TARGET_FILE:dichroma> -DLEVELS=${PROJECT_SOURCE_DIR}/content/levels
                   -DDATA_DIR=${DICHROMA_WHOLE_GAME_DATA} -DWORLD=${step} -DCLEAN=${clean}
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/support/PlayWholeGame.cmake)
  set_tests_properties(${test} PROPERTIES TIMEOUT 300 FIXTURES_SETUP wholegame.${step})
  if(NOT previous STREQUAL "")
    set_tests_properties(${test} PROPERTIES FIXTURES_REQUIRED "${previous}")
  endif()
  list(APPEND previous wholegame.${step})
endforeach()

# The generated maps are what their tools write (tests/support/LevelToolsMatchContent.cmake).
find_program(DICHROMA_PYTHON3 python3)
if(DICHROMA_PYTHON3)
  add_test(NAME levels.tools_match_content
           COMMAND ${CMAKE_COMMAND} -DPYTHON=${DICHROMA_PYTHON3} -DSOURCE=${PROJECT_SOURCE_DIR}
                   -DWORK=${CMAKE_CURRENT_BINARY_DIR}/levels-tools-out
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/support/LevelToolsMatchContent.cmake)
endif()
