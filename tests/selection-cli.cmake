# Scripted runs through the world and level selection screens (tests/fixtures/selection/*.script):
# the first finish of LevelT-0-0 presented on its card and LevelT-0-1 started from the keyboard;
# and from a crafted save, the last level of world 0 newly finished, which leads to world 1's
# unlock. Each checks the events and the save afterwards (tests/support/SelectionRun.cmake).
set(DICHROMA_SELECTION_DATA ${CMAKE_CURRENT_BINARY_DIR}/selection-cli-data)
set(DICHROMA_SELECTION_FIXTURES ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/selection)

add_test(NAME selection_cli.first_finish_to_next_level
         COMMAND ${CMAKE_COMMAND} -DDICHROMA=$<TARGET_FILE:dichroma> -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                 -DSCRIPT=${DICHROMA_SELECTION_FIXTURES}/first-finish.script
                 -DDATA_DIR=${DICHROMA_SELECTION_DATA}/first-finish
                 "-DEXPECTED_EVENTS=\"name\":\"LevelT-0-0\".*\"name\":\"LevelCompleteNarrow\".*\"name\":\"LevelSelection\".*\"selection\",\"name\":\"UpdateAnimationFinished\",\"world\":0.*\"scene\",\"name\":\"LevelT-0-1\".*\"end\",\"code\":0"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/support/SelectionRun.cmake)
add_test(NAME selection_cli.world_unlock
         COMMAND ${CMAKE_COMMAND} -DDICHROMA=$<TARGET_FILE:dichroma> -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                 -DSCRIPT=${DICHROMA_SELECTION_FIXTURES}/world-unlock.script
                 -DSAVE_JSON=${DICHROMA_SELECTION_FIXTURES}/last-level-of-world-0.save.json
                 -DDATA_DIR=${DICHROMA_SELECTION_DATA}/world-unlock "-DARGS=--scene|LevelSelection" -DUNLOCK_SHOWN=1
                 "-DEXPECTED_EVENTS=\"selection\",\"name\":\"UpdateAnimationFinished\",\"world\":0.*\"scene\",\"name\":\"WorldSelection\".*\"selection\",\"name\":\"WorldUnlock\",\"world\":1.*\"scene\",\"name\":\"LevelSelection\".*\"UpdateAnimationFinished\",\"world\":1.*\"end\",\"code\":0"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/support/SelectionRun.cmake)
set_tests_properties(selection_cli.first_finish_to_next_level selection_cli.world_unlock PROPERTIES TIMEOUT 120)
