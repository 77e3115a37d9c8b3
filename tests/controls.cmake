# The first tutorial played end to end by one kind of device alone: touches on the on-screen jump
# and switch buttons (their objects report the presses as clicks), or a controller. The scripts
# come from the level's solution (tools/controls/script-from-inputs.py); each run must finish the
# level and reach the level complete screen.
set(CONTROLS_EXPECT_touch "\"click\",\"name\":\"JumpButton\".*")
set(CONTROLS_EXPECT_pad "")
foreach(device touch pad)
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/controls-${device})
  add_test(NAME controls.LevelT-0-0.${device}
           COMMAND ${CMAKE_COMMAND}
                   "-DCOMMAND=$<TARGET_FILE:dichroma>|--script|${CMAKE_CURRENT_SOURCE_DIR}/fixtures/controls/LevelT-0-0.${device}.script|--headless|--level|LevelT-0-0|--data-dir|${dir}|--events"
                   -DEXPECTED_CODE=0 -DCLEAN_DIR=${dir}
                   "-DEXPECTED_OUTPUT=${CONTROLS_EXPECT_${device}}\"state\",\"name\":\"Finished\".*\"scene\",\"name\":\"LevelCompleteNarrow\""
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectExit.cmake)
  set_tests_properties(controls.LevelT-0-0.${device} PROPERTIES TIMEOUT 120)
endforeach()
