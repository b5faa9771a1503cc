// The line input with random keys: whatever is pressed, InputNumber returns the number of
// the line as the user sees it edited (BACKSPACE and cursor left remove a character, ESC
// all, only those that fit the row after the "?" before its last column are kept, none on
// the last row of the grid), the text cursor stays in the grid and nothing crashes.
//
// Input bytes: 0xE0 followed by a byte is an extended key with that scan code, 0xE1 a
// shift key alone; every other byte is an ordinary key. A RETURN ends the line; the
// prompt row and column are taken from the first two bytes.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "display/display.h"
#include "display/keys.h"
#include "display/number_format.h"
#include "fuzz_check.h"
#include "platform/headless/headless_platform.h"

using namespace fourierlab;
using fourierlab::fuzz::Require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int row = 1 + data[0] % 30;
  const int column = 1 + data[1] % 80;
  // The "?" stands at `column`; a "?" in the last column puts the echo on the next row.
  const std::size_t rowRoom = column == 80 ? 79 : static_cast<std::size_t>(79 - column);
  std::vector<ScriptStep> steps;
  std::string line;  // the line as the user sees it being edited
  bool ended = false;
  for (std::size_t i = 2; i < size && steps.size() < 2000; ++i) {
    ScriptStep step{ScriptStep::Kind::Press, {}, 0, {}};
    if (data[i] == 0xE0 && i + 1 < size) {
      const int scanCode = data[++i];
      step.event = {InputEvent::Kind::Extended, scanCode};
      if (!ended && scanCode == scan::Left && !line.empty()) line.pop_back();
    } else if (data[i] == 0xE1) {
      step.event = {InputEvent::Kind::Modifier, 0};
    } else {
      const char c = static_cast<char>(data[i]);
      step.event = {InputEvent::Kind::Character, data[i]};
      if (!ended) {
        if (c == kReturn) ended = true;
        else if (c == kBackspace) { if (!line.empty()) line.pop_back(); }
        else if (c == kEscape) line.clear();
        else if (data[i] >= 32 && line.size() < rowRoom) line.push_back(c);
      }
    }
    steps.push_back(step);
  }
  // The keyboard buffer holds 64 keys; the platform hands them over one at a time, so
  // none is lost.
  HeadlessPlatform platform(steps, 0.01);
  Display display(platform);
  display.painter().MoveCursor(row, column);
  float value = 0;
  bool returned = false;
  try {
    value = display.InputNumber("?");
    returned = true;
  } catch (const ScriptFinished&) {
  }
  Require(returned == ended, returned ? "the line ended without RETURN" : "RETURN did not end the line");
  if (returned) {
    Require(std::isfinite(value), "InputNumber gave a number that is not finite");
    // The echo stops before the last grid rows; a line started high enough never gets there.
    if (row <= 24)
      Require(value == ParseTypedNumber(line), "InputNumber read '" + line + "' as " + std::to_string(value));
  }
  Require(display.painter().cursorRow >= 1 && display.painter().cursorRow <= 30 && display.painter().cursorColumn >= 1 && display.painter().cursorColumn <= 80,
          "the text cursor left the grid");
  return 0;
}
