/*
 * Turns an exception that nothing caught into one line on standard error and exit code 2. Failures
 * under RunReportingFailures are caught there and printed through stdio; those that reach
 * std::terminate go to the installed handler, which writes to the descriptor directly. Both take
 * their wording from FailureText, which reads the shared catalogue pointer. ShownOnTerminal stands
 * apart and only rewrites a string.
 */
#include "options/failure_report.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <exception>
#include <new>

namespace fourierlab {
namespace {

// The catalogue of the failures' own lines, chosen once the language of the messages is
// known; English (nullptr) before. Read by a thread that fails as well.
std::atomic<const Catalogue*> failureTexts{nullptr};

const Catalogue& FailureTexts() {
  const Catalogue* texts = failureTexts.load();
  return texts ? *texts : Language::English.texts();
}

// FailureText may run only while an exception is being handled: without one its bare rethrow would
// call std::terminate again from here.
[[noreturn]] void EndOnUncaughtFailure() {
  // Plain writes to the descriptor: the program may be in any state here.
  const std::string_view text = std::current_exception() ? FailureText() : FailureTexts().failureInternalError;
  const char prefix[] = "fourierlab: ";
  (void)!::write(STDERR_FILENO, prefix, sizeof prefix - 1);
  (void)!::write(STDERR_FILENO, text.data(), text.size());
  (void)!::write(STDERR_FILENO, "\n", 1);
  ::_exit(2);
}

}  // namespace

// The view may point into the exception object, so it has to be used before the handler ends.
std::string_view FailureText() {
  try {
    throw;
  } catch (const std::bad_alloc&) {
    return FailureTexts().failureOutOfMemory;
  } catch (const std::exception& failure) {
    return failure.what();
  } catch (...) {
    return FailureTexts().failureInternalError;
  }
}

int RunReportingFailures(const std::function<int()>& run) {
  try {
    return run();
  } catch (...) {
    const std::string_view text = FailureText();
    std::fprintf(stderr, "fourierlab: %.*s\n", static_cast<int>(text.size()), text.data());
    return 2;
  }
}

void ReportUncaughtFailures() { std::set_terminate(EndOnUncaughtFailure); }

void ReportFailuresIn(Language messages) { failureTexts.store(&messages.texts()); }

std::string ShownOnTerminal(std::string_view message) {
  static const char kDigits[] = "0123456789abcdef";
  std::string shown;
  shown.reserve(message.size());
  for (std::size_t i = 0; i < message.size(); ++i) {
    const auto byte = static_cast<unsigned char>(message[i]);
    const bool c1 = byte == 0xC2 && i + 1 < message.size() && static_cast<unsigned char>(message[i + 1]) >= 0x80 &&
                    static_cast<unsigned char>(message[i + 1]) <= 0x9F;
    // Byte 27 becomes \x1b. The pair C2 9B is U+009B: the index steps past C2 and the two bytes
    // come out as \x9b, while C2 A9 is copied unchanged.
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
