#pragma once
// The last resort of both front ends: a failure nothing else handled (an allocation that
// failed, an error of the program itself) ends the run with one line naming it and exit
// code 2, never with an abort and a core dump.

#include <functional>
#include <string>
#include <string_view>

#include "state/language.h"

namespace fourierlab {

// Runs `run` and returns its exit code, or 2 after one line on standard error when it
// throws. Temporary files of outputs in progress are removed on the way out.
int RunReportingFailures(const std::function<int()>& run);

// From now on an exception that leaves a thread or a function that may not throw ends
// the program the same way (one line, exit code 2) instead of aborting.
void ReportUncaughtFailures();

// From now on the lines of the failures that name none of their own ("out of memory",
// "ended by an internal error") are in `messages`; English until then.
void ReportFailuresIn(Language messages);

// The line for the exception being handled: "out of memory", or what it says.
std::string_view FailureText();

// A message as it may reach a terminal: every control character (below 32, 127, and the
// C1 controls U+0080 to U+009F) shown as \xNN, so a file name cannot move the cursor,
// change colours or set the terminal's title.
std::string ShownOnTerminal(std::string_view message);

}  // namespace fourierlab
