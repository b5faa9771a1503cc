#include <string>

#include "state/program.h"
#include "basics/decomposition_screen.h"
#include "display/display.h"
#include "display/font.h"

namespace fourierlab {
namespace {

// The letters go beside the waveform names that the menu shows in its line of key 7.
void DrawChoiceLetters(Program& p) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  d.DrawText(110, 198, c.ink15, kBoldFont, 1, "= a");
  d.DrawText(260, 198, c.ink15, kBoldFont, 1, "= b");
  d.DrawText(260, 210, c.ink15, kBoldFont, 1, "= c");
  d.DrawText(360, 198, c.ink15, kBoldFont, 1, "= d");
}

// Blinks the prompt cell until a key comes; the keyboard is read once per blink.
std::string ReadChoiceBlinking(Program& p) {
  Display& d = p.display;
  for (;;) {
    p.decompositionChoice = d.ReadKey();
    d.Delay(0.2);
    d.PrintAt(14, 52, "?", false);
    d.Delay(0.2);
    d.PrintAt(14, 52, "¿", false);
    if (!p.decompositionChoice.empty()) return p.decompositionChoice;
  }
}

}  // namespace

void RunDecompositionChoice(Program& p) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  DrawChoiceLetters(p);
  d.SetColours(c.ink9);
  const std::string key = ReadChoiceBlinking(p);
  if (key == std::string(1, kReturn)) return;
  d.PrintAt(12, 51, Text::Codes(key), false);
  if (key.size() == 1) {
    if (const auto waveform = WaveformOfKey(key[0])) RunDecompositionScreen(p, *waveform);
  }
  // After a screen the key that ended it is waiting; after any other key the user sees
  // the echo until one more key is pressed.
  d.WaitUntilKeyWaiting();
  while (!d.ReadKey().empty()) {
  }
}

}  // namespace fourierlab
