# Command-line checks of the dichroma executable: exit codes and the lines it prints.
set(DICHROMA_CLI_DATA ${CMAKE_CURRENT_BINARY_DIR}/cli-data)
# Tests that write a file straight into the folder (screenshot --out) need it to exist whatever runs first.
file(MAKE_DIRECTORY ${DICHROMA_CLI_DATA})
set(DICHROMA_CLI_SCRIPT ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectExit.cmake)

# dichroma_cli_test(NAME CODE REGEX ARGS...): runs dichroma ARGS, expects exit CODE and output REGEX.
function(dichroma_cli_test name code regex)
  string(REPLACE ";" "|" args "${ARGN}")
  add_test(NAME cli.${name}
           COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:dichroma>|${args}" -DEXPECTED_CODE=${code}
                   "-DEXPECTED_OUTPUT=${regex}" -DCLEAN_DIR=${DICHROMA_CLI_DATA}/${name}
                   ${DICHROMA_CLI_EXTRA} -P ${DICHROMA_CLI_SCRIPT})
  set_tests_properties(cli.${name} PROPERTIES TIMEOUT 120)
endfunction()

dichroma_cli_test(help 0 "Usage:.*--data-dir.*--headless.*--frames.*--scene" --help)
dichroma_cli_test(version 0 "dichroma [0-9]+\\.[0-9]+\\.[0-9]+" --version)
set(DICHROMA_CLI_EXTRA -DEXPECTED_FILE=${DICHROMA_CLI_DATA}/headless/dichroma.log)
dichroma_cli_test(headless 0 "headless: 120 frames, 2\\.000 s, scene \"Intro\""
                  --headless --frames 120 --data-dir ${DICHROMA_CLI_DATA}/headless)
# Without --scene the run starts as the game does: the intro, then (first start) the first level.
set(DICHROMA_CLI_EXTRA -DEXPECTED_FILE=${DICHROMA_CLI_DATA}/headless_starts_at_the_intro/dichroma.log)
dichroma_cli_test(headless_starts_at_the_intro 0 "headless: 180 frames, 3\\.000 s, scene \"LevelT-0-0\""
                  --headless --frames 180 --data-dir ${DICHROMA_CLI_DATA}/headless_starts_at_the_intro)
set(DICHROMA_CLI_EXTRA)
# The windowed path on SDL's offscreen driver (no display needed): opens, draws 3 frames, quits.
dichroma_cli_test(windowed 0 "window: 3 frames"
                  --frames 3 --data-dir ${DICHROMA_CLI_DATA}/windowed)
set_tests_properties(cli.windowed PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=offscreen;ASAN_OPTIONS=detect_leaks=0")
# --data-dir after the subcommand's name: the log goes there, not into the player's folder.
set(DICHROMA_CLI_EXTRA -DEXPECTED_FILE=${DICHROMA_CLI_DATA}/screenshot/dichroma.log)
dichroma_cli_test(screenshot 0 "screenshot: .*shot.png \\(320x180, scene \"Showcase\", 5 frames\\)"
                  screenshot --frames 5 --size 320x180 --out ${DICHROMA_CLI_DATA}/shot.png
                  --data-dir ${DICHROMA_CLI_DATA}/screenshot)
set(DICHROMA_CLI_EXTRA)
set_tests_properties(cli.screenshot PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
# A level of the static data whose map is missing: the reason, exit 3, no picture.
set(DICHROMA_CLI_EXTRA -DUNEXPECTED_FILE=${DICHROMA_CLI_DATA}/missing_level.png)
dichroma_cli_test(screenshot_missing_level 3
                  "Level-Missing\\.tmj: cannot open the file.*the scene \"Level-Missing\" could not be opened"
                  --content-dir ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/cli/missing-level
                  screenshot --level Level-Missing --frames 30 --size 320x180 --out ${DICHROMA_CLI_DATA}/missing_level.png
                  --data-dir ${DICHROMA_CLI_DATA}/screenshot_missing_level)
set(DICHROMA_CLI_EXTRA)
set_tests_properties(cli.screenshot_missing_level PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
dichroma_cli_test(screenshot_bad_size 2 "--size must be WIDTHxHEIGHT"
                  screenshot --size 12 --out ${DICHROMA_CLI_DATA}/bad.png)
dichroma_cli_test(unknown_scene 2 "unknown scene 'NoSuchScene'"
                  --headless --frames 5 --scene NoSuchScene --data-dir ${DICHROMA_CLI_DATA}/unknown_scene)
dichroma_cli_test(unknown_option 2 "not expected: --bogus" --bogus)
dichroma_cli_test(negative_frames 2 "--frames: Value -1 not in range" --headless --frames -1 --data-dir ${DICHROMA_CLI_DATA}/negative_frames)
dichroma_cli_test(frames_not_a_number 2 "--frames" --headless --frames many --data-dir ${DICHROMA_CLI_DATA}/frames_nan)
# A data folder that cannot be made (its parent is a file): a clear message, exit 2.
dichroma_cli_test(bad_data_dir 2 "cannot create data folder" --headless --frames 1
                  --data-dir ${CMAKE_CURRENT_SOURCE_DIR}/cli.cmake/below)
dichroma_cli_test(known_scene 0 "headless: 10 frames, 0\\.167 s, scene \"Plain\""
                  --headless --frames 10 --scene Plain --content-dir ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/cli
                  --data-dir ${DICHROMA_CLI_DATA}/known_scene)
dichroma_cli_test(missing_content_dir 2 "--content-dir" --headless --frames 1
                  --content-dir ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/cli/none --data-dir ${DICHROMA_CLI_DATA}/missing_content)
