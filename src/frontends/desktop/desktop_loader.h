#pragma once
// Finding and starting the desktop window, which lives in a module of its own
// (fourierlab-desktop.so) beside the program or where it is installed, in
// ../lib/ARCHITECTURE/fourierlab (../lib/fourierlab where the build knows no architecture).

#include "frontends/desktop/desktop.h"

namespace fourierlab {

// Loads the module and runs the program in its window; returns the exit code, or 1 with
// a message when the module cannot be loaded.
int RunDesktopModule(const CommandLine& options);

}  // namespace fourierlab
