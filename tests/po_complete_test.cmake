# Says which texts of one PO file are fuzzy or not translated, for the summary of ctest:
# the test is skipped (not failed) while some are, since a new German text may wait for
# its translators; the program shows those in English meanwhile.
#   cmake -DMSGFMT=msgfmt -DMSGATTRIB=msgattrib -DPO=po/fr.po -P po_complete_test.cmake
execute_process(COMMAND ${MSGFMT} --statistics -o - ${PO} OUTPUT_QUIET ERROR_VARIABLE statistics
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "msgfmt cannot read ${PO}: ${statistics}")
endif()
message("${PO}: ${statistics}")
if(statistics MATCHES "fuzzy|untranslated")
  foreach(kind only-fuzzy untranslated)
    execute_process(COMMAND ${MSGATTRIB} --${kind} --no-obsolete --no-wrap ${PO} OUTPUT_VARIABLE entries)
    string(REGEX MATCHALL "\n(msgctxt|msgid) \"[^\n]+" texts "${entries}")
    list(FILTER texts EXCLUDE REGEX "^\nmsgid \"\"$")
    string(REPLACE "\n" "" texts "${texts}")
    if(texts)
      string(REPLACE ";" "\n  " texts "${texts}")
      message("${kind}:\n  ${texts}")
    endif()
  endforeach()
  message("INCOMPLETE: ${PO} has texts still to translate")
endif()
