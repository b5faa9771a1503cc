#pragma once

#include "options/command_line.h"

namespace fourierlab {

// Runs the program under the headless platform with the script of `line` and writes its
// files. Returns the exit code: 0, or 2 when an output file could not be written or
// shots of the script were lost to a confirmed exit.
int RunHeadless(const CommandLine& line);

}  // namespace fourierlab
