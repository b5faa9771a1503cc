# The browser page: `emcmake cmake -S . -B build-web && cmake --build build-web` builds
# build-web/fourierlab.html, the program, its fonts and its page in one file. It needs
# neither libpng nor SDL: the page shows the picture, takes the keys and plays the tones.
# Included from src/CMakeLists.txt, which has made the core library.

add_library(fourierlab_web STATIC ${FOURIERLAB_WEB_SOURCES})
fourierlab_library(fourierlab_web)
target_link_libraries(fourierlab_web PUBLIC fourierlab_core)

set(WEB_SHELL ${CMAKE_CURRENT_LIST_DIR}/shell.html)
set(WEB_INFLATER ${CMAKE_CURRENT_LIST_DIR}/inflate.js)
set(WEB_PAGE_TOOL ${CMAKE_SOURCE_DIR}/tools/web_page.py)
# The program's JavaScript and WebAssembly go into program/; tools/web_page.py then puts
# them into the page, the WebAssembly compressed.
# The page replays lesson links in the runner's key-script syntax, with its seeds: the
# script library, which the runner links too.
add_executable(fourierlab ${CMAKE_CURRENT_LIST_DIR}/web_main.cpp)
set_target_properties(fourierlab PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/program)
target_compile_options(fourierlab PRIVATE ${FOURIERLAB_WARNINGS})
target_link_libraries(fourierlab PRIVATE fourierlab_web fourierlab_script fourierlab_core)
# ASYNCIFY lets the program's waits hand control back to the browser. Its save area
# holds the program's call stack while it waits: handlers run inside screens inside the
# menu, so it gets room to spare. Every function that may be on the stack during a wait
# is rewritten so that it can be paused, which makes it larger and slower; a call
# through a pointer counts as one that may wait. never_waits.json lists the library
# functions that call through pointers but never reach a wait (operator new's handler,
# printf's writer, the containers' and strings' copies of their elements), so they and
# the many program functions that only reach a wait through them stay as they are; and
# those of the program: copying, moving and destroying a std::function or a shared
# pointer never calls what it holds, the painter knows nothing of keys or time (what it
# records has no poll point), and what the display only hands to the platform (a
# caption, the words for a screen reader, a sound) returns at once. A function named
# there that is on the stack at a wait after all stops the page with an error: the
# browser tests wait in every way the program does (tests/web/waits.test.mjs).
# `-sASYNCIFY_ADVISE` at the link prints what is rewritten and why. The handlers of
# trapped keys run at the poll points of the drawing loops and may wait there (F12's
# pause, F1's page), so the loops that poll are rewritten.
# Exceptions are not caught: the page ends the program without one
# (WebPlatform::ProgramEnding), and so no call of the program goes through JavaScript to
# be able to unwind.
set(WEB_NEVER_WAITS ${CMAKE_CURRENT_LIST_DIR}/never_waits.json)
target_link_options(fourierlab PRIVATE
  -O3
  -sASYNCIFY -sASYNCIFY_STACK_SIZE=262144 -sASYNCIFY_REMOVE=@${WEB_NEVER_WAITS}
  -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1)
set_target_properties(fourierlab PROPERTIES LINK_DEPENDS ${WEB_NEVER_WAITS})
# The emscripten linker's JavaScript optimiser finds its parser among Debian's Node modules.
set_target_properties(fourierlab PROPERTIES
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")

find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(WEB_PAGE ${CMAKE_BINARY_DIR}/fourierlab.html)
add_custom_command(OUTPUT ${WEB_PAGE}
  COMMAND ${Python3_EXECUTABLE} ${WEB_PAGE_TOOL} ${WEB_SHELL} $<TARGET_FILE:fourierlab>
          ${CMAKE_BINARY_DIR}/program/fourierlab.wasm ${WEB_INFLATER} ${PAGE_LANGUAGES} ${WEB_PAGE}
  DEPENDS fourierlab ${WEB_SHELL} ${WEB_INFLATER} ${WEB_PAGE_TOOL} ${PAGE_LANGUAGES}
  COMMENT "Putting the page together: ${WEB_PAGE}")
add_custom_target(fourierlab_page ALL DEPENDS ${WEB_PAGE})

# The page's key timed in the browser's engine without the page (bench/web_key.cpp): a
# measurement, built only when asked for (`cmake --build build-web --target
# fourierlab_web_key`, then `node build-web/bench/fourierlab_web_key.js`). One file that
# runs in Node as in a browser; Asyncify rewrites the same functions as in the page.
add_executable(fourierlab_web_key EXCLUDE_FROM_ALL ${CMAKE_SOURCE_DIR}/bench/web_key.cpp
               ${CMAKE_SOURCE_DIR}/src/platform/headless/headless_platform.cpp)
set_target_properties(fourierlab_web_key PROPERTIES SUFFIX ".js" RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bench
  CXX_LINKER_LAUNCHER "${CMAKE_COMMAND};-E;env;NODE_PATH=/usr/share/nodejs")
target_compile_options(fourierlab_web_key PRIVATE ${FOURIERLAB_WARNINGS})
target_link_libraries(fourierlab_web_key PRIVATE fourierlab_core)
target_link_options(fourierlab_web_key PRIVATE -O3 -sASYNCIFY -sASYNCIFY_REMOVE=@${WEB_NEVER_WAITS} -sSINGLE_FILE=1 -sENVIRONMENT=node,web -sALLOW_MEMORY_GROWTH=1)
