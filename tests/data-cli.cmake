# `dichroma scenes check` on a small content folder with one good and one broken scene.
set(DATA_CLI_CONTENT ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/data-cli)
add_test(NAME cli.scenes_check_good COMMAND dichroma scenes check Good --content ${DATA_CLI_CONTENT})
set_tests_properties(cli.scenes_check_good PROPERTIES PASS_REGULAR_EXPRESSION "^ok data-cli/scenes/Good.scene.json\n$")
add_test(NAME cli.scenes_check_broken_fails COMMAND dichroma scenes check --content ${DATA_CLI_CONTENT})
set_tests_properties(cli.scenes_check_broken_fails PROPERTIES WILL_FAIL TRUE)
add_test(NAME cli.scenes_check_broken_message COMMAND dichroma scenes check --content ${DATA_CLI_CONTENT})
set_tests_properties(cli.scenes_check_broken_message PROPERTIES PASS_REGULAR_EXPRESSION
  "data-cli/scenes/Broken.scene.json: object 'Level/Start': unknown component type 'NoSuchComponent'.*1 broken document")
