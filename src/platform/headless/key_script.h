#pragma once
// Key scripts of the headless runner: blank-separated tokens such as
// "1 Down*3 text:12 Return wait:0.5 shot:square.png".

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace fourierlab {

struct ScriptStep {
  enum class Kind { Press, Wait, Shot };
  Kind kind;
  InputEvent event{InputEvent::Kind::Character, 0};  // Press
  double seconds = 0;                                // Wait
  std::string path;                                  // Shot
};

// The most presses one script may hold, so a typo like Down*99999999999 cannot run for
// days.
inline constexpr long kMaxScriptPresses = 1000000;
inline constexpr double kMaxWaitSeconds = 86400;
// The longest a script may run in virtual time: two days, so the longest wait fits with
// keys around it. Virtual time is cheap but not free (the menu's prompt blinks through
// it), and this keeps every run within a fraction of a second of waiting.
inline constexpr double kMaxScriptSeconds = 2 * 86400;

// The steps of `script`, or nullopt with a message naming the bad token in *error.
std::optional<std::vector<ScriptStep>> ParseKeyScript(std::string_view script, std::string* error);

// How long `steps` run in virtual time with `keyGapSeconds` between keys, to the end of
// the script (one gap after its last step).
double ScriptSeconds(const std::vector<ScriptStep>& steps, double keyGapSeconds);

// The event a key name stands for ("Return", "F1", "Up", "a" ...), if any.
std::optional<InputEvent> KeyFromName(std::string_view name);

}  // namespace fourierlab
