# Runs PROGRAM headless in a 90 x 160 window with --screenshot OUTPUT (and ARGS, when given) and
# fails unless it exits 0 and leaves a PNG of that size.
file(REMOVE ${OUTPUT})
execute_process(COMMAND ${PROGRAM} ${ARGS} --headless --fixed-dt --frames 3 --window 90x160 --data-dir ${DATA_DIR}
                        --screenshot ${OUTPUT}
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "reefa exited with ${code}\n${out}${err}")
endif()
if(NOT EXISTS ${OUTPUT})
  message(FATAL_ERROR "no screenshot at ${OUTPUT}\n${out}${err}")
endif()
# The signature, then the header chunk's width and height.
file(READ ${OUTPUT} head LIMIT 24 HEX)
string(SUBSTRING "${head}" 0 16 signature)
string(SUBSTRING "${head}" 32 16 size)
if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT size STREQUAL "0000005a000000a0")
  message(FATAL_ERROR "${OUTPUT} is not a 90 x 160 PNG (starts ${head})")
endif()
