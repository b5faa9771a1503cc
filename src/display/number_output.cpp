// Numbers in the text grid: the free format, digit patterns and the line input.
#include <limits>
#include <utility>
#include <vector>

#include "display/display.h"
#include "display/number_format.h"

namespace fourierlab {

namespace {
// The last grid row that typed characters may fill.
constexpr int kLastInputRow = 29;
// The last column of the grid.
constexpr int kLastColumn = 80;
}  // namespace

std::string NumberToText(double value) { return FormatFree(value); }

void Painter::PrintNumber(double value) { PrintText(Text(FormatFree(value) + " "), false); }

std::string FormatNumber(std::string_view pattern, double value) { return FormatPattern(pattern, value); }

void Painter::PrintFormatted(std::string_view pattern, double value, bool lineEnd) {
  PrintText(Text(FormatPattern(pattern, value)), lineEnd);
}

float Display::InputNumber(const Text& prompt) {
  painter_.PrintText(prompt, false);
  // The screen's areas are not what a tap means while a number is typed.
  const PointerTargets::Layer typing = pointer.targets.Open();
  platform_.ExpectTyping(true);
  std::string line;
  // The cursor before each typed character, so erasing puts it back there.
  std::vector<std::pair<int, int>> cells;
  auto eraseLast = [&] {
    const auto [row, column] = cells.back();
    cells.pop_back();
    line.pop_back();
    painter_.MoveCursor(row, column);
    painter_.PrintText(" ", false);
    painter_.MoveCursor(row, column);
  };
  for (;;) {
    const Painter::KeptArea cursorCell = painter_.ShowCursorCell();
    // Trapped keys pressed meanwhile stay pending until the line is finished: no poll
    // point runs here.
    std::string key;
    for (;;) {
      Pump();
      if (!keyBuffer.empty()) break;
      if (HandOverPointerPress()) continue;
      Sleep(PointerWake(std::numeric_limits<double>::infinity()));
    }
    key = std::move(keyBuffer.front());
    keyBuffer.pop_front();
    painter_.PutBackArea(cursorCell);
    if (key == ExtendedKey(scan::Left) || key == std::string(1, kBackspace)) {
      if (!line.empty()) eraseLast();
      continue;
    }
    if (key.size() != 1) continue;
    const char c = key[0];
    if (c == kReturn) break;
    if (c == kEscape) {
      while (!line.empty()) eraseLast();
      continue;
    }
    if (static_cast<unsigned char>(c) < 32) continue;
    // The echo stops at the end of its row, whose last cell stays for the cursor, so a
    // long line never wraps over the row below; and it never reaches the last row of the
    // grid, where the line end of RETURN would scroll the whole screen up.
    if (painter_.cursorRow > kLastInputRow || painter_.cursorColumn >= kLastColumn) continue;
    cells.emplace_back(painter_.cursorRow, painter_.cursorColumn);
    line.push_back(c);
    painter_.PrintText(Text::Code(c), false);
  }
  pointer.targets.Close(typing);
  platform_.ExpectTyping(false);
  painter_.PrintText(Text::Codes(""), true);
  return ParseTypedNumber(line);
}

}  // namespace fourierlab
