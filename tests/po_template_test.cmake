# Writes the template from the German catalogue and compares it with po/fourierlab.pot.
# When they differ, says what to run and whether anything waits for its translators: after
# a merge that brings new German texts from two branches, often only the texts' places
# (the #: lines) have moved.
cmake_minimum_required(VERSION 3.20)
execute_process(COMMAND ${TEXTC} --template ${OUT} texts/german.texts WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "textc could not write the template")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${SOURCE}/po/fourierlab.pot RESULT_VARIABLE differs)
if(NOT differs)
  return()
endif()

file(READ ${OUT} made)
file(READ ${SOURCE}/po/fourierlab.pot kept)

# The names of the texts of a template, in order: each msgctxt.
function(text_names content result)
  string(REGEX MATCHALL "\nmsgctxt \"[^\"\n]*\"" lines "${content}")
  set(names "")
  foreach(line IN LISTS lines)
    string(REGEX REPLACE "^\nmsgctxt \"(.*)\"$" "\\1" name "${line}")
    list(APPEND names "${name}")
  endforeach()
  set(${result} "${names}" PARENT_SCOPE)
endfunction()

# A text of a template as its translators see it, from its msgctxt to its msgstr, without
# the lines that only say where it stands; "" when the template has no text of that name.
function(text_of content name result)
  string(FIND "${content}" "\nmsgctxt \"${name}\"\n" at)
  if(at EQUAL -1)
    set(${result} "" PARENT_SCOPE)
    return()
  endif()
  string(SUBSTRING "${content}" ${at} -1 rest)
  string(FIND "${rest}" "\nmsgstr " end)
  string(SUBSTRING "${rest}" 0 ${end} text)
  set(${result} "${text}" PARENT_SCOPE)
endfunction()

# Whether anything but the places differs: each template without its #: lines. A note of
# a text (#. lines) that changed alone is news to its translator too, though not named.
string(REGEX REPLACE "\n#: [^\n]*" "" madeWithoutPlaces "${made}")
string(REGEX REPLACE "\n#: [^\n]*" "" keptWithoutPlaces "${kept}")

text_names("${made}" madeNames)
text_names("${kept}" keptNames)
set(changed "")
foreach(name IN LISTS madeNames)
  text_of("${made}" "${name}" madeText)
  text_of("${kept}" "${name}" keptText)
  if(NOT madeText STREQUAL keptText)
    list(APPEND changed "${name}")
  endif()
endforeach()
set(gone "")
foreach(name IN LISTS keptNames)
  if(NOT name IN_LIST madeNames)
    list(APPEND gone "${name}")
  endif()
endforeach()

if(madeWithoutPlaces STREQUAL keptWithoutPlaces)
  set(what "Only the places of its texts (the #: lines) have moved, as after a merge that brings new German texts from two branches; no German text is new or changed.")
else()
  set(what "")
  if(changed)
    list(JOIN changed ", " list)
    string(APPEND what "New or changed German texts: ${list}. ")
  endif()
  if(gone)
    list(JOIN gone ", " list)
    string(APPEND what "Texts no longer there: ${list}. ")
  endif()
  if(NOT changed AND NOT gone)
    string(APPEND what "The notes of its texts (the #. lines) or its header have changed. ")
  endif()
  string(APPEND what "Once make po has run, translate what is new in po/*.po: the tests po_complete_* name each text that is fuzzy or missing.")
endif()
# As it is written, one sentence a line (a fatal error's text would be wrapped and indented).
message(NOTICE
  "po/fourierlab.pot is not the template of texts/german.texts. ${what}\n"
  "Run, in ${SOURCE}:\n"
  "  make po\n"
  "(it writes the template and merges it into po/*.po), then commit po/fourierlab.pot and po/*.po.")
message(FATAL_ERROR "po/fourierlab.pot is out of date: run make po")
