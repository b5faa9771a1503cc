// The command line: arguments are the input split at NUL bytes. Any arguments are either
// rejected with a message or give options within their limits.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_check.h"
#include "options/command_line.h"

using namespace fourierlab;
using fourierlab::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) arguments.emplace_back();
    else arguments.back() += static_cast<char>(data[i]);
  }
  std::string error;
  const auto line = ParseCommandLine(arguments, &error);
  if (!line) {
    Require(!error.empty(), "arguments were rejected without a message");
    return 0;
  }
  Require(line->keyGapSeconds >= 0 && line->keyGapSeconds <= 3600, "a key gap out of range was accepted");
  Require(line->scale >= 0 && line->scale <= 16, "a scale out of range was accepted");
  Require(line->headless || (line->outPath.empty() && line->wavPath.empty()), "--out without --headless accepted");
  return 0;
}
