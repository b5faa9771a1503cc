# The browser page: `emcmake cmake -S . -B build-web && cmake --build build-web` builds
# build-web/fourierlab.html, the program, its fonts and its page in one file. It needs
# neither libpng nor SDL: the page shows the picture, takes the keys and plays the tones.

# Debug information would make the page many times larger.
set(CMAKE_CXX_FLAGS_RELWITHDEBINFO "-O2 -DNDEBUG")

# The font compiler runs at build time, so it is built with the machine's own compiler.
find_program(FOURIERLAB_HOST_CXX NAMES c++ g++ clang++ REQUIRED NO_CMAKE_FIND_ROOT_PATH)
set(FONTC_HOST ${CMAKE_BINARY_DIR}/host/fontc)
add_custom_command(
  OUTPUT ${FONTC_HOST}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${FOURIERLAB_HOST_CXX} -std=c++20 -O2 -o ${FONTC_HOST} ${CMAKE_SOURCE_DIR}/tools/fontc.cpp
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/fontc.cpp
  COMMENT "Building the font compiler for this machine")
fourierlab_font_tables(${FONTC_HOST})
set(TEXTC_HOST ${CMAKE_BINARY_DIR}/host/textc)
add_custom_command(
  OUTPUT ${TEXTC_HOST}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/host
  COMMAND ${FOURIERLAB_HOST_CXX} -std=c++20 -O2 -I${CMAKE_SOURCE_DIR}/src -o ${TEXTC_HOST}
          ${CMAKE_SOURCE_DIR}/tools/textc.cpp ${CMAKE_SOURCE_DIR}/src/platform/cp437.cpp
  DEPENDS ${CMAKE_SOURCE_DIR}/tools/textc.cpp ${CMAKE_SOURCE_DIR}/src/platform/cp437.cpp
  COMMENT "Building the text compiler for this machine")
fourierlab_text_catalogues(${TEXTC_HOST})

file(GLOB_RECURSE WEB_SOURCES CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/src/display/*.cpp ${CMAKE_SOURCE_DIR}/src/state/*.cpp ${CMAKE_SOURCE_DIR}/src/screens/*.cpp ${CMAKE_SOURCE_DIR}/src/app/*.cpp
  ${CMAKE_SOURCE_DIR}/src/series/*.cpp ${CMAKE_SOURCE_DIR}/src/synthesis/*.cpp
  ${CMAKE_SOURCE_DIR}/src/basics/*.cpp ${CMAKE_SOURCE_DIR}/src/platform/web/*.cpp
  ${CMAKE_SOURCE_DIR}/src/platform/canvas.cpp ${CMAKE_SOURCE_DIR}/src/platform/cp437.cpp)

set(WEB_SHELL ${CMAKE_SOURCE_DIR}/src/platform/web/shell.html)
add_executable(fourierlab ${WEB_SOURCES} ${FONT_TABLES} ${TEXT_CATALOGUES})
set_target_properties(fourierlab PROPERTIES SUFFIX ".html" LINK_DEPENDS ${WEB_SHELL})
target_include_directories(fourierlab PRIVATE ${CMAKE_SOURCE_DIR}/src ${TEXT_CATALOGUE_INCLUDE})
target_compile_definitions(fourierlab PRIVATE FOURIERLAB_VERSION="${PROJECT_VERSION}")
target_compile_options(fourierlab PRIVATE ${FOURIERLAB_WARNINGS} -O2 -fexceptions)
# ASYNCIFY lets the program's waits hand control back to the browser. Its save area
# holds the program's call stack while it waits: handlers run inside screens inside the
# menu, so it gets room to spare. MINIFY_HTML is off because this emscripten's HTML
# minifier cannot be called.
target_link_options(fourierlab PRIVATE
  -O2 -fexceptions
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144
  -sSINGLE_FILE -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sMINIFY_HTML=0
  --shell-file ${WEB_SHELL})
# The emscripten linker's JavaScript optimiser finds its parser among Debian's Node modules.
set_target_properties(fourierlab PROPERTIES
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
