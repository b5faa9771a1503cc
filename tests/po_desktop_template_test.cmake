# Writes the template of the desktop entry's and the AppStream data's texts from data/ and
# compares it with po/desktop/fourierlab-desktop.pot.
execute_process(COMMAND sh ${SCRIPT} ${OUT} WORKING_DIRECTORY ${SOURCE} RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "tools/desktop_template.sh could not write the template")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT} ${SOURCE}/po/desktop/fourierlab-desktop.pot
                RESULT_VARIABLE differs)
if(differs)
  message(NOTICE "po/desktop/fourierlab-desktop.pot is not the template of the texts in data/.\n"
                 "Run, in ${SOURCE}:\n"
                 "  make po\n"
                 "(it writes the template and merges it into po/desktop/*.po), then translate the new texts and "
                 "commit po/desktop/.")
  message(FATAL_ERROR "po/desktop/fourierlab-desktop.pot is out of date: run make po")
endif()
