#include "options/failure_report.h"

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

std::string ShownOnTerminal(std::string_view message) {
  static const char kDigits[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(message.size());
  for (std::size_t i = 0; i < message.size(); ++i) {
    const auto byte = static_cast<unsigned char>(message[i]);
    const bool c1 = byte == 0xC2 && i + 1 < message.size() && static_cast<unsigned char>(message[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(message[i + 1]) <= 0x9F;
    if (byte < 32 || byte == 127 || c1) {
      const auto shownByte = c1 ? static_cast<unsigned char>(message[++i]) : byte;
      shown += {'\\', 'x', kDigits[shownByte >> 4], kDigits[shownByte & 15]};
    } else {
      shown += message[i];
    }
  }
  return shown;
}

}  // namespace fourierlab
