# What po_template_is_current says of a stale template: what to run, and whether anything
# waits for translators. Two templates made stale from the current one: its texts' places
# moved (as after a merge of new texts from two branches), and a text added, one changed.
cmake_minimum_required(VERSION 3.20)
set(scratch ${OUT})
file(REMOVE_RECURSE ${scratch})
file(MAKE_DIRECTORY ${scratch}/texts ${scratch}/po)
file(COPY ${SOURCE}/texts/german.texts DESTINATION ${scratch}/texts)
execute_process(COMMAND ${TEXTC} --template ${scratch}/current.pot texts/german.texts WORKING_DIRECTORY ${scratch}
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "textc could not write the template")
endif()
file(READ ${scratch}/current.pot current)

function(expect_message pot)
  file(WRITE ${scratch}/po/fourierlab.pot "${pot}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DTEXTC=${TEXTC} -DSOURCE=${scratch} -DOUT=${scratch}/made.pot
                          -P ${CMAKE_CURRENT_LIST_DIR}/po_template_test.cmake
                  RESULT_VARIABLE failed ERROR_VARIABLE said OUTPUT_VARIABLE printed)
  string(APPEND said "${printed}")
  if(NOT failed)
    message(FATAL_ERROR "a stale template passed the check")
  endif()
  foreach(words IN LISTS ARGN)
    string(FIND "${said}" "${words}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "the check does not say \"${words}\":\n${said}")
    endif()
  endforeach()
endfunction()

# Every text one line further down.
string(REGEX MATCHALL "\n#: texts/german.texts:[0-9]+" places "${current}")
set(moved "${current}")
list(REMOVE_DUPLICATES places)
list(REVERSE places)
foreach(place IN LISTS places)
  string(REGEX REPLACE "^\n#: texts/german.texts:" "" line "${place}")
  math(EXPR next "${line} + 1")
  string(REPLACE "${place}\n" "\n#: texts/german.texts:${next}\n" moved "${moved}")
endforeach()
expect_message("${moved}" "Only the places of its texts" "no German text is new or changed" "Run, in ${scratch}:"
               "  make po\n" "commit po/fourierlab.pot and po/*.po")

# The template before languageName's German text was "Deutsch" and fitTitle was added.
string(REPLACE "msgctxt \"languageName\"\nmsgid \"Deutsch\"" "msgctxt \"languageName\"\nmsgid \"Deutsch (alt)\""
       stale "${current}")
string(FIND "${stale}" "\nmsgctxt \"pageTexts[fitTitle]\"\n" at)
string(SUBSTRING "${stale}" 0 ${at} before)
string(FIND "${before}" "\n\n" start REVERSE)
string(SUBSTRING "${stale}" ${at} -1 after)
string(FIND "${after}" "\n\n" end)
string(SUBSTRING "${stale}" 0 ${start} head)
string(SUBSTRING "${after}" ${end} -1 tail)
set(stale "${head}${tail}")
expect_message("${stale}" "New or changed German texts: languageName, pageTexts[fitTitle]." "  make po\n"
               "po_complete_")
file(REMOVE_RECURSE ${scratch})
