# The beta-test screen end to end by keyboard, controller and touch (dichroma_cli_test: cli.cmake):
# each way presses its button, the main menu opens and the progress is saved on the way out.
set(DICHROMA_CLI_EXTRA "")
set(DICHROMA_BETATEST_FIXTURES ${CMAKE_CURRENT_SOURCE_DIR}/fixtures/devtools)
foreach(way complete-all-by-keys unlock-all-by-controller unlock-all-by-touch)
  if(way MATCHES "^complete")
    set(button CompleteAllButton)
  else()
    set(button UnlockAllButton)
  endif()
  dichroma_cli_test(betatest_${way} 0
    "\"event\":\"scene\",\"name\":\"Betatest\".*\"event\":\"click\",\"name\":\"${button}\".*\"event\":\"scene\",\"name\":\"MainMenu\".*\"event\":\"save\",\"ok\":true.*\"event\":\"end\",\"code\":0"
    --data-dir ${DICHROMA_CLI_DATA}/betatest_${way} --scene Betatest --headless --events
    --script ${DICHROMA_BETATEST_FIXTURES}/${way}.script)
endforeach()
