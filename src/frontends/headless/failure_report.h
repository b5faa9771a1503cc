#pragma once
// The last resort of both front ends: a failure nothing else handled (an allocation that
// failed, an error of the program itself) ends the run with one line naming it and exit
// code 2, never with an abort and a core dump.

#include <functional>

namespace fourierlab {

// Runs `run` and returns its exit code, or 2 after one line on standard error when it
// throws. Temporary files of outputs in progress are removed on the way out.
int RunReportingFailures(const std::function<int()>& run);

// From now on an exception that leaves a thread or a function that may not throw ends
// the program the same way (one line, exit code 2) instead of aborting.
void ReportUncaughtFailures();

// The line for the exception being handled: "out of memory", or what it says.
const char* FailureText();

}  // namespace fourierlab
