#pragma once
// The desktop program: the menu in an SDL2 window with sound.

#include "options/command_line.h"

namespace fourierlab {

// Opens the window and runs the program in it, as the command line says (its window
// options; --keys pressed in real time; the language of the locale and a fresh seed where
// it names none); returns the process exit code.
int RunDesktop(const CommandLine& options);

}  // namespace fourierlab
