# Screens drawn offscreen in Japanese and Arabic, each text checked for pixels of its colour inside
# its rectangle (text_pixels_check): the language screen, the pause menu over a level, and (where
# their scenes exist) the main menu and the settings. The pictures stay in the build folder to look at.
add_executable(text_pixels_check ${PROJECT_SOURCE_DIR}/tools/text-pixels-check/TextPixelsCheck.cpp)
target_link_libraries(text_pixels_check PRIVATE dichroma_flags nlohmann_json::nlohmann_json)
add_dependencies(text_pixels_check dichroma)
set(TEXT_PIXELS_DIR ${CMAKE_CURRENT_BINARY_DIR}/text-pixels)
file(MAKE_DIRECTORY ${TEXT_PIXELS_DIR})
set(TEXT_PIXELS_SCREENS "SelectLanguage")
foreach(scene MainMenu SettingsNS LevelSelection)
  if(EXISTS ${PROJECT_SOURCE_DIR}/content/scenes/${scene}.scene.json)
    list(APPEND TEXT_PIXELS_SCREENS ${scene})
  endif()
endforeach()
foreach(language JA AR)
  foreach(scene ${TEXT_PIXELS_SCREENS})
    add_test(NAME text_pixels.${scene}_${language}
             COMMAND ${CMAKE_COMMAND} -DDICHROMA=$<TARGET_FILE:dichroma> -DCHECK=$<TARGET_FILE:text_pixels_check>
                     -DOUT=${TEXT_PIXELS_DIR}/${scene}-${language}.png
                     "-DARGS=--scene|${scene}|--frames|60|--language|${language}|--data-dir|${TEXT_PIXELS_DIR}/data-${scene}-${language}"
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/support/TextPixels.cmake)
  endforeach()
  add_test(NAME text_pixels.PauseMenu_${language}
           COMMAND ${CMAKE_COMMAND} -DDICHROMA=$<TARGET_FILE:dichroma> -DCHECK=$<TARGET_FILE:text_pixels_check>
                   -DOUT=${TEXT_PIXELS_DIR}/PauseMenu-${language}.png
                   "-DARGS=--level|Level-0-2|--frames|60|--pause-at|10|--language|${language}|--data-dir|${TEXT_PIXELS_DIR}/data-pause-${language}"
                   "-DPREFIXES=Pause/PauseMenu(Clone)/"
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/support/TextPixels.cmake)
endforeach()
get_property(text_pixel_tests DIRECTORY PROPERTY TESTS)
list(FILTER text_pixel_tests INCLUDE REGEX "^text_pixels\\.")
# The Mesa driver keeps allocations alive past exit that LeakSanitizer would report.
set_tests_properties(${text_pixel_tests} PROPERTIES TIMEOUT 120 ENVIRONMENT "ASAN_OPTIONS=detect_leaks=0")
# The check itself: a text said to be in an empty corner of the language screen's picture fails.
add_test(NAME text_pixels.empty_rectangle_fails
         COMMAND text_pixels_check ${TEXT_PIXELS_DIR}/SelectLanguage-JA.png ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/text-pixels/blank-corner.json)
set_tests_properties(text_pixels.empty_rectangle_fails PROPERTIES WILL_FAIL TRUE FIXTURES_REQUIRED text_pixels_ja)
set_tests_properties(text_pixels.SelectLanguage_JA PROPERTIES FIXTURES_SETUP text_pixels_ja)
