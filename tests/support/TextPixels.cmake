# Draws a screen with `dichroma screenshot ... --text-rects` and checks with text_pixels_check that
# its texts show pixels of their colour (used by tests/text-pixels.cmake):
#   cmake -DDICHROMA=path -DCHECK=path -DOUT=picture.png -DARGS=<arg|arg...> [-DPREFIXES=<p|p...>] -P TextPixels.cmake
string(REPLACE "|" ";" ARGS "${ARGS}")
string(REPLACE "|" ";" PREFIXES "${PREFIXES}")
file(REMOVE "${OUT}" "${OUT}.texts.json")
execute_process(COMMAND "${DICHROMA}" screenshot ${ARGS} --out "${OUT}" --text-rects "${OUT}.texts.json"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("screenshot: exit code ${code}\n${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "screenshot exited with ${code}")
endif()
execute_process(COMMAND "${CHECK}" "${OUT}" "${OUT}.texts.json" ${PREFIXES}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
message("${out}${err}")
if(NOT code EQUAL 0)
  message(FATAL_ERROR "text_pixels_check exited with ${code}")
endif()
