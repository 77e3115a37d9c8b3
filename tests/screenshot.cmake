# The picture of a level: `dichroma screenshot` of a small fixture level under Xvfb (xvfb-run -a) with
# Mesa's software GL, checked by screenshot_check (tools/screenshot-check): not blank, sky above, the
# red character near its expected place, neutral, blue and red platforms below. Reported as skipped
# (exit 77) only where xvfb-run is missing.
add_executable(screenshot_check ${PROJECT_SOURCE_DIR}/tools/screenshot-check/ScreenshotCheck.cpp)
target_link_libraries(screenshot_check PRIVATE dichroma_flags)
add_dependencies(screenshot_check dichroma)
add_test(NAME screenshot.level
         COMMAND screenshot_check $<TARGET_FILE:dichroma> ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/screenshot/Picture.tmj
                 ${CMAKE_CURRENT_BINARY_DIR}/screenshot-level.png 120 0.38 0.47)
# The Mesa driver keeps allocations alive past exit that LeakSanitizer would report.
set_tests_properties(screenshot.level PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 300 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")

# The objects of play in view (a coin, a crystal, a bolt, a red checkpoint and the finish gate, each
# found by its own colour near its place), then the coin gone once the character has taken it.
add_test(NAME screenshot.objects_in_view
         COMMAND screenshot_check $<TARGET_FILE:dichroma> ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/screenshot/Pickups.tmj
                 ${CMAKE_CURRENT_BINARY_DIR}/screenshot-objects.png 75 --objects
                 coin@0.42,0.44 red@0.52,0.35 crystal@0.57,0.22 bolt@0.63,0.26 chequer@0.73,0.22)
add_test(NAME screenshot.coin_taken
         COMMAND screenshot_check $<TARGET_FILE:dichroma> ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/screenshot/Pickups.tmj
                 ${CMAKE_CURRENT_BINARY_DIR}/screenshot-coin-taken.png 125 --objects
                 red@0.23,0.29 bolt@0.43,0.16 --gone coin)
set_tests_properties(screenshot.objects_in_view screenshot.coin_taken PROPERTIES
                     SKIP_RETURN_CODE 77 TIMEOUT 300 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")

# A map path that is not there is refused with a message naming it.
add_test(NAME screenshot.missing_map
         COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:dichroma>|screenshot|--level|${CMAKE_CURRENT_BINARY_DIR}/no-such-map.tmj|--out|${CMAKE_CURRENT_BINARY_DIR}/never.png"
                 -DEXPECTED_CODE=2 "-DEXPECTED_OUTPUT=screenshot: no map file \".*no-such-map.tmj\""
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectExit.cmake)
set_tests_properties(screenshot.missing_map PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0" TIMEOUT 60)
