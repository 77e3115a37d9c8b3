# The string tables: the shipped ones pass `dichroma strings check`; a broken fixture is refused with
# lines naming file and key. --language picks the language of a run, and a scripted run reports it.
add_test(NAME cli.strings_check_shipped COMMAND dichroma strings check)
set_tests_properties(cli.strings_check_shipped PROPERTIES
  PASS_REGULAR_EXPRESSION "strings: 10 languages, [0-9]+ areas, [0-9]+ keys: ok\n$")
add_test(NAME cli.strings_check_broken
         COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:dichroma>|--content-dir|${CMAKE_CURRENT_SOURCE_DIR}/fixtures/strings-cli|strings|check"
                 -DEXPECTED_CODE=3
                 "-DEXPECTED_OUTPUT=strings-cli/strings/JA: no tables for JA.*strings-cli/strings/DE/menu.json: key 'Score': placeholders none differ from the English \\{0\\}.*strings: 2 languages, 1 areas, 2 keys: [0-9]+ problems"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectExit.cmake)
add_test(NAME cli.language_unknown_code
         COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:dichroma>|--language|XX|--headless|--frames|1"
                 -DEXPECTED_CODE=2 "-DEXPECTED_OUTPUT=\"XX\" is not a language code"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectExit.cmake)
add_test(NAME cli.language_event_in_scripted_run
         COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:dichroma>|--script|${CMAKE_CURRENT_SOURCE_DIR}/fixtures/language-cli/open.script|--headless|--scene|SelectLanguage|--language|JA|--events|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/language-cli-data"
                 -DEXPECTED_CODE=0 "-DEXPECTED_OUTPUT=\"event\":\"language\",\"code\":\"JA\",\"user\":false"
                 "-DUNEXPECTED_OUTPUT=\"event\":\"(error|warning)\""
                 -DCLEAN_DIR=${CMAKE_CURRENT_BINARY_DIR}/language-cli-data
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectExit.cmake)
set_tests_properties(cli.strings_check_broken cli.language_unknown_code cli.language_event_in_scripted_run
                     PROPERTIES TIMEOUT 60)
# The language screen driven as a player would, by keyboard, controller, touch and Escape; each run
# ends back on the settings screen with the language it chose (where the settings scene exists).
if(EXISTS ${PROJECT_SOURCE_DIR}/content/scenes/SettingsNS.scene.json)
  foreach(run "choose-keys;DE;true" "choose-pad;FR;true" "choose-click;AR;true" "back-escape;EN;false")
    list(GET run 0 script)
    list(GET run 1 code)
    list(GET run 2 user)
    add_test(NAME cli.language_screen_${script}
             COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:dichroma>|--script|${CMAKE_CURRENT_SOURCE_DIR}/fixtures/language-cli/${script}.script|--headless|--scene|SelectLanguage|--events|--data-dir|${CMAKE_CURRENT_BINARY_DIR}/language-${script}"
                     -DEXPECTED_CODE=0
                     "-DEXPECTED_OUTPUT=\"event\":\"language\",\"code\":\"${code}\",\"user\":${user}.*\"event\":\"save\",\"ok\":true.*\"event\":\"scene\",\"name\":\"SettingsNS\""
                     "-DUNEXPECTED_OUTPUT=\"event\":\"error\""
                     -DCLEAN_DIR=${CMAKE_CURRENT_BINARY_DIR}/language-${script}
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectExit.cmake)
    set_tests_properties(cli.language_screen_${script} PROPERTIES TIMEOUT 60 ENVIRONMENT "LANGUAGE=en")
  endforeach()
endif()
