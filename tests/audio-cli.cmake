# --audio-out on the command line: a headless run writes its WAV file; a file that cannot be written
# is bad usage (exit 2) with a message naming it, and no run starts.
set(DICHROMA_AUDIO_CLI_DATA ${CMAKE_CURRENT_BINARY_DIR}/audio-cli-data)

function(dichroma_audio_cli name code regex)
  string(REPLACE ";" "|" args "${ARGN}")
  add_test(NAME audio_cli.${name}
           COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:dichroma>|${args}" -DEXPECTED_CODE=${code}
                   "-DEXPECTED_OUTPUT=${regex}" -DCLEAN_DIR=${DICHROMA_AUDIO_CLI_DATA}/${name}
                   ${DICHROMA_AUDIO_CLI_EXTRA} -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectExit.cmake)
  set_tests_properties(audio_cli.${name} PROPERTIES TIMEOUT 120)
endfunction()

set(DICHROMA_AUDIO_CLI_EXTRA -DEXPECTED_FILE=${DICHROMA_AUDIO_CLI_DATA}/headless_menu/menu.wav)
dichroma_audio_cli(headless_menu 0 "headless: 30 frames, 0\\.500 s, scene \"MainMenu\""
  --headless --frames 30 --scene MainMenu --data-dir ${DICHROMA_AUDIO_CLI_DATA}/headless_menu
  --audio-out ${DICHROMA_AUDIO_CLI_DATA}/headless_menu/menu.wav)
set(DICHROMA_AUDIO_CLI_EXTRA)
dichroma_audio_cli(unwritable_headless 2 "dichroma: --audio-out: .*no-such-folder/x.wav: cannot be written"
  --headless --frames 1 --data-dir ${DICHROMA_AUDIO_CLI_DATA}/unwritable_headless
  --audio-out ${DICHROMA_AUDIO_CLI_DATA}/unwritable_headless/no-such-folder/x.wav)
dichroma_audio_cli(unwritable_simulate 2 "dichroma simulate: --audio-out: .*no-such-folder/x.wav: cannot be written"
  simulate Level-0-2 --audio-out ${DICHROMA_AUDIO_CLI_DATA}/no-such-folder/x.wav)
dichroma_audio_cli(not_with_the_bot 2 "--audio-out records one run; the bot plays many"
  simulate Level-0-2 --bot --audio-out ${DICHROMA_AUDIO_CLI_DATA}/bot.wav)
# The windowed path (SDL's offscreen driver) records too; without a sound output it says so and
# goes on recording.
set(DICHROMA_AUDIO_CLI_EXTRA -DEXPECTED_FILE=${DICHROMA_AUDIO_CLI_DATA}/windowed/window.wav)
dichroma_audio_cli(windowed 0 "window: 10 frames"
  --frames 10 --data-dir ${DICHROMA_AUDIO_CLI_DATA}/windowed --audio-out ${DICHROMA_AUDIO_CLI_DATA}/windowed/window.wav)
set_tests_properties(audio_cli.windowed PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ASAN_OPTIONS=detect_leaks=0")
set(DICHROMA_AUDIO_CLI_EXTRA)
# A scripted run of Level-0-2 from its solution, recorded: the event lines carry the jump, landing,
# switch, pickup and finish sounds in the order the run makes them, and the music of the world.
file(WRITE ${DICHROMA_AUDIO_CLI_DATA}/level-0-2.script
     "# plays Level-0-2 from its shipped solution, then waits for the level complete screen\n"
     "0 play ${PROJECT_SOURCE_DIR}/content/levels/Level-0-2.inputs\n"
     "+1 wait scene LevelCompleteNarrow 60\n")
set(DICHROMA_AUDIO_CLI_EXTRA -DEXPECTED_FILE=${DICHROMA_AUDIO_CLI_DATA}/scripted_level/run.wav)
dichroma_audio_cli(scripted_level 0
  "\"music\",\"track\":\"music/Ocean\".*\"clip\":\"game/Jump[A-Za-z]*\".*\"clip\":\"game/Landing[0-9]\".*\"clip\":\"game/ColorSwitch(Red|Blue)\".*\"clip\":\"game/(Coin|Crystal)[0-9]\".*\"clip\":\"game/Finish\".*\"event\":\"end\",\"code\":0"
  --script ${DICHROMA_AUDIO_CLI_DATA}/level-0-2.script --headless --level Level-0-2 --events
  --data-dir ${DICHROMA_AUDIO_CLI_DATA}/scripted_level --audio-out ${DICHROMA_AUDIO_CLI_DATA}/scripted_level/run.wav)
set(DICHROMA_AUDIO_CLI_EXTRA)
