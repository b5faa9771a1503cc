/*
 * Ends a failed run with one line on standard error and exit code 2, by two routes:
 * RunReportingFailures catches what leaves its callable, and the terminate handler takes what
 * never reaches that catch. Both get their words from FailureText.
 */
#include "frontends/headless/failure_report.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <new>

namespace fourierlab {
namespace {

[[noreturn]] void EndOnUncaughtFailure() {
  // Plain writes to the descriptor: the program may be in any state here.
  const char* text = std::current_exception() ? FailureText() : "ended by an internal error";
  const char prefix[] = "fourierlab: ";
  (void)!::write(STDERR_FILENO, prefix, sizeof prefix - 1);
  (void)!::write(STDERR_FILENO, text, std::strlen(text));
  (void)!::write(STDERR_FILENO, "\n", 1);
  ::_exit(2);
}

}  // namespace

const char* FailureText() {
  try {
    // Rethrows the exception being handled to sort it by type. With none in progress this would
    // call std::terminate, hence the handler's test beforehand.
    throw;
  } catch (const std::bad_alloc&) {
    return "out of memory";
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return "ended by an internal error";
  }
}

int RunReportingFailures(const std::function<int()>& run) {
  try {
    return run();
  } catch (...) {
    std::fprintf(stderr, "fourierlab: %s\n", FailureText());
    return 2;
  }
}

void ReportUncaughtFailures() { std::set_terminate(EndOnUncaughtFailure); }

}  // namespace fourierlab
