# `dichroma simulate` as its users call it: the result line's fields and events, the data folder
# that keeps the progress, and the usage errors.
set(DICHROMA_SIMULATE_DATA ${CMAKE_CURRENT_BINARY_DIR}/simulate-data)
set(DICHROMA_SIMULATE_MAPS ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/scenarios)

# dichroma_simulate_cli(NAME CODE REGEX ARGS...); DICHROMA_SIMULATE_EXTRA adds ExpectExit settings.
function(dichroma_simulate_cli name code regex)
  string(REPLACE ";" "|" args "${ARGN}")
  add_test(NAME simulate.${name}
           COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:dichroma>|simulate|${args}" -DEXPECTED_CODE=${code}
                   "-DEXPECTED_OUTPUT=${regex}" -DCLEAN_DIR=${DICHROMA_SIMULATE_DATA}/${name}
                   ${DICHROMA_SIMULATE_EXTRA} -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectExit.cmake)
  set_tests_properties(simulate.${name} PROPERTIES TIMEOUT 120)
endfunction()

# Every field in order, and events with their frame, step, time and place: a coin, the
# checkpoint, then a death answered by a respawn, on a run that times out (exit 0).
set(number "-?[0-9.e+-]+")
set(event_fields "\"frame\":[0-9]+,\"step\":[0-9]+,\"time\":${number},\"x\":${number},\"y\":${number}")
dichroma_simulate_cli(result_fields 0
  "^{\"level\":\"LevelT-0-0\",\"finished\":false,\"dead\":false,\"timeout\":true,\"time\":${number},\"scoreMs\":[0-9]+,\"frames\":[0-9]+,\"physicsSteps\":[0-9]+,\"deaths\":[1-9][0-9]*,\"respawns\":[1-9][0-9]*,\"progress\":${number},\"coins\":\\[1,1\\],\"crystals\":\\[0,0\\],\"extraStar\":false,\"colorSwitchUsed\":false,\"events\":\\[{\"event\":\"pickup\",${event_fields},\"kind\":\"coin\"},{\"event\":\"checkpoint\",${event_fields}},{\"event\":\"death\",${event_fields}},{\"event\":\"respawn\",${event_fields}}"
  ${DICHROMA_SIMULATE_MAPS}/checkpoint-coin.tmj --max-seconds 2.5 --json)

# A death's partial progress is in the data folder once the run is over.
set(DICHROMA_SIMULATE_EXTRA -DEXPECTED_FILE=${DICHROMA_SIMULATE_DATA}/death_saves_progress/GameDynamicData)
dichroma_simulate_cli(death_saves_progress 0 "\"dead\":true"
  ${DICHROMA_SIMULATE_MAPS}/death.tmj --world 0 --level 2 --json --data-dir ${DICHROMA_SIMULATE_DATA}/death_saves_progress)
set(DICHROMA_SIMULATE_EXTRA)

# The log of a run given a folder goes into that folder, not into the player's.
set(DICHROMA_SIMULATE_EXTRA -DEXPECTED_FILE=${DICHROMA_SIMULATE_DATA}/log_in_the_given_folder/dichroma.log)
dichroma_simulate_cli(log_in_the_given_folder 0 "\"finished\":false"
  ${DICHROMA_SIMULATE_MAPS}/death.tmj --max-seconds 1 --json --data-dir ${DICHROMA_SIMULATE_DATA}/log_in_the_given_folder)
set(DICHROMA_SIMULATE_EXTRA)

dichroma_simulate_cli(numbers_for_a_scene_name 2 "--world and --level place a .tmj map" LevelT-0-0 --world 0 --level 1)
dichroma_simulate_cli(missing_inputs 2 "no-such.inputs: cannot read the input script"
  ${DICHROMA_SIMULATE_MAPS}/plain.tmj --inputs ${DICHROMA_SIMULATE_MAPS}/no-such.inputs)
