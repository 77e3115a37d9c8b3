# `dichroma data check` on the shipped content and on a broken fixture.
set(COREDATA_CLI_DATA ${CMAKE_CURRENT_BINARY_DIR}/coredata-cli)
add_test(NAME cli.data_check_shipped
         COMMAND ${CMAKE_COMMAND} "-DCOMMAND=$<TARGET_FILE:dichroma>|--data-dir|${COREDATA_CLI_DATA}|data|check"
                 -DEXPECTED_CODE=0
                 "-DEXPECTED_OUTPUT=world 0 \"Ocean\".*world 3 \"Halloween\".*GameStaticData: [0-9]+ worlds"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectExit.cmake)
add_test(NAME cli.data_check_broken
         COMMAND ${CMAKE_COMMAND}
                 "-DCOMMAND=$<TARGET_FILE:dichroma>|--data-dir|${COREDATA_CLI_DATA}|--content-dir|${CMAKE_CURRENT_SOURCE_DIR}/fixtures/coredata/broken|data|check"
                 -DEXPECTED_CODE=3
                 "-DEXPECTED_OUTPUT=broken/GameStaticData.json: _worlds\\[0\\]._levels\\[0\\]._timeForSilverMedal: must not be below"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/support/ExpectExit.cmake)
set_tests_properties(cli.data_check_shipped cli.data_check_broken PROPERTIES TIMEOUT 120)
