# `dichroma anim check`: the shipped animations and the animators of the shipped scenes load and
# bind; a small content folder whose clip names an unknown field and whose scene lacks the clip's
# path and event method fails with one line for each, naming file, state, clip, path and field.
add_test(NAME cli.anim_check_shipped
         COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:dichroma>|anim|check" -DEXPECTED_CODE=0
                 "-DEXPECTED_OUTPUT=ok content/anim/intro/Intro.controller.json.*ok content/scenes/Intro.scene.json"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectExit.cmake)
set(ANIM_CLI_CONTENT ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/anim-cli)
add_test(NAME cli.anim_check_broken
         COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:dichroma>|anim|check|--content|${ANIM_CLI_CONTENT}" -DEXPECTED_CODE=3
                 "-DEXPECTED_OUTPUT=anim-cli/anim/Fade.clip.json: curve 1 \\(path 'Panel', type 'CanvasGroup', field 'alfa'\\): CanvasGroup has no animatable field 'alfa'.*anim-cli/scenes/Menu.scene.json: anim-cli/anim/Fade.controller.json: state 'Fade': clip 'Fade' \\(anim-cli/anim/Fade.clip.json\\): curve \\(path 'Panel', type 'CanvasGroup', field 'alpha'\\): object 'Menu' has no child 'Panel'.*event 'FadeDidFinish' at 0.5 s: no component of object 'Menu' has a method 'FadeDidFinish'.*2 broken documents"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectExit.cmake)
set_tests_properties(cli.anim_check_shipped cli.anim_check_broken PROPERTIES TIMEOUT 120)
