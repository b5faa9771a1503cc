// The --keys parser: any text is either rejected with a message or gives steps within the
// limits: at most a million presses, waits of 0 to 86400 s, shots that name a file.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_check.h"
#include "script/key_script.h"

using namespace fourierlab;
using fourierlab::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string script(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto steps = ParseKeyScript(script, &error);
  if (!steps) {
    Require(!error.empty(), "a script was rejected without a message");
    Require(error.size() < 400, "the message is too long: " + error);
    return 0;
  }
  long presses = 0;
  for (const ScriptStep& step : *steps) {
    switch (step.kind) {
      case ScriptStep::Kind::Press: ++presses; break;
      case ScriptStep::Kind::Wait:
        Require(std::isfinite(step.seconds) && step.seconds >= 0 && step.seconds <= kMaxWaitSeconds,
                "a wait of " + std::to_string(step.seconds) + " s was accepted");
        break;
      case ScriptStep::Kind::Shot: Require(!step.path.empty(), "a shot without a file was accepted"); break;
    }
  }
  Require(presses <= kMaxScriptPresses, "more than a million presses were accepted");
  return 0;
}
