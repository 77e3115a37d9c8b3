# The maps of worlds 1 to 3 are written by tools/levels/worldN.py: each is run into a scratch folder
# and every map it writes must equal the one in content/levels, so a hand edit of a generated map
# (lost at the next run of the tool) or a tool change not run is caught. The tools also refuse a
# level whose design breaks a rule (a checkpoint before a falling platform).
#   cmake -DPYTHON=python3 -DSOURCE=repo -DWORK=scratch -P LevelToolsMatchContent.cmake
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
foreach(world 1 2 3)
  execute_process(COMMAND "${PYTHON}" "${SOURCE}/tools/levels/world${world}.py" "${WORK}"
                  RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "tools/levels/world${world}.py failed (exit ${code}):\n${err}")
  endif()
endforeach()
file(GLOB made "${WORK}/*.tmj")
list(LENGTH made count)
if(count LESS 33)
  message(FATAL_ERROR "the level tools wrote ${count} maps, expected the 33 of worlds 1 to 3")
endif()
foreach(map ${made})
  get_filename_component(name "${map}" NAME)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E compare_files "${map}" "${SOURCE}/content/levels/${name}"
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "content/levels/${name} is not what its tool writes: run tools/levels/ again, or move the edit into the tool")
  endif()
endforeach()
file(REMOVE_RECURSE "${WORK}")
message("${count} maps match their tools")
