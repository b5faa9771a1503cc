# The font tables: fontc turns the text-art fonts of fonts/ into one C++ source, at build
# time. `fourierlab_font_tables(FONTC)` adds the rule, with FONTC the compiler's program
# (a target or a file that a rule builds), and sets FONT_TABLES to the generated source.
function(fourierlab_font_tables fontc)
  set(sources
    ${CMAKE_SOURCE_DIR}/fonts/bold.font
    ${CMAKE_SOURCE_DIR}/fonts/small.font
    ${CMAKE_SOURCE_DIR}/fonts/light.font
    ${CMAKE_SOURCE_DIR}/fonts/grid.font)
  set(tables ${CMAKE_BINARY_DIR}/generated/font_tables.cpp)
  add_custom_command(
    OUTPUT ${tables}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/generated
    COMMAND ${fontc} ${tables} ${sources}
    DEPENDS ${fontc} ${sources}
    COMMENT "Compiling the bitmap fonts")
  set(FONT_TABLES ${tables} PARENT_SCOPE)
endfunction()
