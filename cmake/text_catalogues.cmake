# The text catalogues: textc turns the screen texts of texts/ into a header and a C++
# source of constant tables, at build time. `fourierlab_text_catalogues(TEXTC)` adds the
# rule, with TEXTC the compiler's program (a target or a file that a rule builds), and sets
# TEXT_CATALOGUES to the generated files; the header is "state/catalogue.h" under the
# folder TEXT_CATALOGUE_INCLUDE.
# German comes first: it sets the names every other catalogue must have.
function(fourierlab_text_catalogues textc)
  set(sources
    ${CMAKE_SOURCE_DIR}/texts/german.texts
    ${CMAKE_SOURCE_DIR}/texts/english.texts)
  set(folder ${CMAKE_BINARY_DIR}/generated)
  add_custom_command(
    OUTPUT ${folder}/state/catalogue.h ${folder}/catalogues.cpp
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}/state
    COMMAND ${textc} ${folder}/state/catalogue.h ${folder}/catalogues.cpp ${sources}
    DEPENDS ${textc} ${sources}
    COMMENT "Compiling the text catalogues")
  set(TEXT_CATALOGUES ${folder}/catalogues.cpp ${folder}/state/catalogue.h PARENT_SCOPE)
  set(TEXT_CATALOGUE_INCLUDE ${folder} PARENT_SCOPE)
endfunction()
