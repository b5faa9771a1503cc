# The browser page: `emcmake cmake -S . -B build-web && cmake --build build-web` builds
# build-web/fourierlab.html, the program, its fonts and its page in one file. It needs
# neither libpng nor SDL: the page shows the picture, takes the keys and plays the tones.
# Included from src/CMakeLists.txt, which has made the core library.

add_library(fourierlab_web STATIC ${FOURIERLAB_WEB_SOURCES})
fourierlab_library(fourierlab_web)
target_link_libraries(fourierlab_web PUBLIC fourierlab_core)

set(WEB_SHELL ${CMAKE_CURRENT_LIST_DIR}/shell.html)
# The page replays lesson links in the runner's key-script syntax.
add_executable(fourierlab ${CMAKE_CURRENT_LIST_DIR}/web_main.cpp ${CMAKE_CURRENT_LIST_DIR}/../headless/key_script.cpp)
set_target_properties(fourierlab PROPERTIES SUFFIX ".html" LINK_DEPENDS ${WEB_SHELL}
  RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR})
target_compile_options(fourierlab PRIVATE ${FOURIERLAB_WARNINGS})
target_link_libraries(fourierlab PRIVATE fourierlab_web fourierlab_core)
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
