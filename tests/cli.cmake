# Command-line checks of the dichroma executable: exit codes and the lines it prints.
set(DICHROMA_CLI_DATA ${CMAKE_CURRENT_BINARY_DIR}/cli-data)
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
dichroma_cli_test(headless 0 "headless: 120 frames, 2\\.000 s"
                  --headless --frames 120 --data-dir ${DICHROMA_CLI_DATA}/headless)
set(DICHROMA_CLI_EXTRA)
dichroma_cli_test(no_window 0 "no window yet: running headless.*headless: 3 frames"
                  --frames 3 --data-dir ${DICHROMA_CLI_DATA}/no_window)
dichroma_cli_test(unknown_scene 2 "unknown scene 'NoSuchScene'"
                  --headless --frames 5 --scene NoSuchScene --data-dir ${DICHROMA_CLI_DATA}/unknown_scene)
dichroma_cli_test(unknown_option 2 "--bogus" --bogus)
dichroma_cli_test(negative_frames 2 "--frames" --headless --frames -1 --data-dir ${DICHROMA_CLI_DATA}/negative_frames)
dichroma_cli_test(frames_not_a_number 2 "--frames" --headless --frames many --data-dir ${DICHROMA_CLI_DATA}/frames_nan)
# A data folder that cannot be made (its parent is a file): a clear message, exit 2.
dichroma_cli_test(bad_data_dir 2 "cannot create data folder" --headless --frames 1
                  --data-dir ${CMAKE_CURRENT_SOURCE_DIR}/cli.cmake/below)
