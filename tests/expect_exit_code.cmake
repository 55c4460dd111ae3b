# Runs PROGRAM (with ARGS, or with --headless --frames 1 --data-dir DATA_DIR) and fails unless
# it exits with EXPECTED.
if(DEFINED DATA_DIR)
  set(ARGS --headless --frames 1 --data-dir ${DATA_DIR})
endif()
execute_process(COMMAND ${PROGRAM} ${ARGS} RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL EXPECTED)
  message(FATAL_ERROR "expected exit code ${EXPECTED}, got ${code}\n${out}${err}")
endif()
