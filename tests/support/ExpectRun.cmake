# Replays one level script with `dichroma simulate --json` and checks what the script claims to
# prove, from the run's JSON result (used by tests/levels.cmake):
#   cmake -DDICHROMA=path -DLEVEL=NAME -DSCRIPT=file -DDATA_DIR=dir -DPROVES=finish|all|noswitch|star
#         [-DCLEAN=ON] [-DPROGRESS=save.json] -P ExpectRun.cmake
# PROGRESS, a save in the JSON form of `dichroma save dump`, is written into DATA_DIR before the
# run (the extra star is offered only once the last level of the game is finished).
#   finish    the run reaches the finish
#   all       ... with every coin and every crystal of the level
#   noswitch  ... without a colour switch (the progress in DATA_DIR opened the level's locks)
#   star      ... with the extra star
if(CLEAN)
  file(REMOVE_RECURSE "${DATA_DIR}")
endif()
if(PROGRESS)
  file(MAKE_DIRECTORY "${DATA_DIR}")
  execute_process(COMMAND "${DICHROMA}" save write "${PROGRESS}" "${DATA_DIR}/GameDynamicData"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the progress ${PROGRESS} could not be written (exit ${code}): ${out}${err}")
  endif()
endif()
execute_process(COMMAND "${DICHROMA}" simulate "${LEVEL}" --inputs "${SCRIPT}" --json --data-dir "${DATA_DIR}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("exit code ${code}\n--- output ---\n${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "simulate exited with ${code}")
endif()
string(REGEX MATCH "{\"level\".*" json "${out}")
string(JSON finished ERROR_VARIABLE jsonError GET "${json}" finished)
if(jsonError)
  message(FATAL_ERROR "no JSON result in the output (${jsonError})")
endif()
if(NOT finished)
  message(FATAL_ERROR "${SCRIPT}: the run does not reach the finish")
endif()
string(JSON coins GET "${json}" coins 0)
string(JSON coinsTotal GET "${json}" coins 1)
string(JSON crystals GET "${json}" crystals 0)
string(JSON crystalsTotal GET "${json}" crystals 1)
string(JSON switched GET "${json}" colorSwitchUsed)
string(JSON star GET "${json}" extraStar)
if(PROVES STREQUAL "all" AND (NOT coins EQUAL coinsTotal OR NOT crystals EQUAL crystalsTotal))
  message(FATAL_ERROR "${SCRIPT}: claims every pickup but takes coins ${coins}/${coinsTotal}, crystals ${crystals}/${crystalsTotal}")
endif()
if(PROVES STREQUAL "noswitch" AND switched)
  message(FATAL_ERROR "${SCRIPT}: claims a finish without a colour switch but switches")
endif()
if(PROVES STREQUAL "star" AND NOT star)
  message(FATAL_ERROR "${SCRIPT}: claims the extra star but does not take it")
endif()
