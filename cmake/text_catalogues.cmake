# The text catalogues: textc turns the German screen texts of texts/german.texts and the
# translations of po/*.po into a header and a C++ source of constant tables, at build
# time. `fourierlab_text_catalogues(TEXTC)` adds the rule, with TEXTC the compiler's
# program (a target or a file that a rule builds), and sets TEXT_CATALOGUES to the
# generated files; the header is "state/catalogue.h" under the folder
# TEXT_CATALOGUE_INCLUDE; PAGE_LANGUAGES is the list of languages for the browser page.
# The languages are the PO files there are: a new po/<code>.po is
# a new language (CMake looks again when a file comes or goes). textc checks every letter
# against the font the text is drawn in and names the texts a catalogue lacks.
function(fourierlab_text_catalogues textc)
  file(GLOB po_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/po/*.po)
  list(SORT po_files)
  set(fonts
    ${CMAKE_SOURCE_DIR}/fonts/bold.font
    ${CMAKE_SOURCE_DIR}/fonts/small.font
    ${CMAKE_SOURCE_DIR}/fonts/light.font
    ${CMAKE_SOURCE_DIR}/fonts/grid.font)
  set(sources ${CMAKE_SOURCE_DIR}/texts/german.texts ${fonts} ${po_files})
  set(folder ${CMAKE_BINARY_DIR}/generated)
  add_custom_command(
    OUTPUT ${folder}/state/catalogue.h ${folder}/catalogues.cpp ${folder}/page_languages.js
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/state
    COMMAND ${textc} ${folder}/state/catalogue.h ${folder}/catalogues.cpp ${sources} ${folder}/page_languages.js
    DEPENDS ${textc} ${sources}
    COMMENT "Compiling the text catalogues")
  set(TEXT_CATALOGUES ${folder}/catalogues.cpp ${folder}/state/catalogue.h PARENT_SCOPE)
  set(TEXT_CATALOGUE_INCLUDE ${folder} PARENT_SCOPE)
  # The languages of the browser page (code, name, the page's own texts).
  set(PAGE_LANGUAGES ${folder}/page_languages.js PARENT_SCOPE)
endfunction()
