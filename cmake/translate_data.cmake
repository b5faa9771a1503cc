# Puts the translations of a folder of PO files into the desktop entry or the AppStream
# data, run at build time by the rules of cmake/packaging.cmake:
#   cmake -DMSGFMT=msgfmt -DMODE=desktop|xml -DTEMPLATE=FILE -DPO_DIR=po/desktop
#         -DWORK=DIR -DOUTPUT=FILE -P translate_data.cmake
# msgfmt reads the languages from a LINGUAS file beside the PO files; it is written here
# from the files there are, so that a new language is just its new PO file.
file(GLOB po_files ${PO_DIR}/*.po)
list(SORT po_files)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(languages "")
foreach(po IN LISTS po_files)
  get_filename_component(code ${po} NAME_WE)
  string(APPEND languages "${code}\n")
  file(COPY ${po} DESTINATION ${WORK})
endforeach()
file(WRITE ${WORK}/LINGUAS "${languages}")
execute_process(COMMAND ${MSGFMT} --${MODE} --template=${TEMPLATE} -d ${WORK} -o ${OUTPUT}.tmp
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  file(REMOVE ${OUTPUT}.tmp)
  message(FATAL_ERROR "msgfmt --${MODE} failed for ${TEMPLATE}")
endif()
file(RENAME ${OUTPUT}.tmp ${OUTPUT})
