# Writes the template from the German catalogue and compares it with po/fourierlab.pot.
execute_process(COMMAND ${TEXTC} --template ${OUT} texts/german.texts WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "textc could not write the template")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${SOURCE}/po/fourierlab.pot RESULT_VARIABLE differs)
if(differs)
  message(FATAL_ERROR "po/fourierlab.pot is not the template of texts/german.texts: run make po "
                      "(it writes the template and merges it into po/*.po), then translate the new texts")
endif()
