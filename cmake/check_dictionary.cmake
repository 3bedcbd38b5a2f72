# Fails when docs/data-dictionary.md is not what dictdoc writes from the
# declarations today.
execute_process(COMMAND ${DICTDOC} OUTPUT_VARIABLE generated RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "dictdoc failed (${status})")
endif()
file(READ ${DOC} committed)
if(NOT generated STREQUAL committed)
  message(FATAL_ERROR "docs/data-dictionary.md is out of date: run dictdoc > docs/data-dictionary.md")
endif()
