#include <string>

#include "state/program.h"
#include "basics/decomposition_screen.h"
#include "display/display.h"
#include "display/font.h"
#include "screens/pointer_areas.h"

namespace fourierlab {
namespace {

// The letters go beside the waveform names that the menu shows in its line of key 7.
void DrawChoiceLetters(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.DrawText({110, 198}, BoldFont, c.ink15, "= a");
  g.DrawText({260, 198}, BoldFont, c.ink15, "= b");
  g.DrawText({260, 210}, BoldFont, c.ink15, "= c");
  g.DrawText({360, 198}, BoldFont, c.ink15, "= d");
}

// A tap on a waveform's name in the menu line or on its letter chooses it.
void AddChoiceAreas(Program& p) {
  Display& d = p.display;
  d.pointer.targets.Clear();
  struct Choice {
    int nameX;
    int letterX;
    int y;
  };
  // The names are those of the menu's line of key 7, entries 8 to 11 of its list.
  constexpr Choice kChoices[] = {{40, 110, 198}, {150, 260, 198}, {150, 260, 210}, {300, 360, 198}};
  for (std::size_t i = 0; i < 4; ++i) {
    const char letter = static_cast<char>('a' + i);
    AddTextArea(d, {kChoices[i].nameX, kChoices[i].y}, BoldFont, p.texts.menuEntries[8 + i], {CharacterPress(letter)}, 1);
    AddTextArea(d, {kChoices[i].letterX, kChoices[i].y}, BoldFont, std::string("= ") + letter, {CharacterPress(letter)}, 1);
  }
}

// Blinks the prompt cell until a key comes; the keyboard is read once per blink.
std::string ReadChoiceBlinking(Program& p) {
  Display& d = p.display;
  Painter& g = p.painter;
  for (;;) {
    p.decompositionChoice = d.ReadKey();
    d.Delay(0.2);
    g.PrintAt(14, 52, "?", false);
    d.Delay(0.2);
    g.PrintAt(14, 52, d.steadyPrompts ? "?" : "¿", false);
    if (!p.decompositionChoice.empty()) return p.decompositionChoice;
  }
}

}  // namespace

void RunDecompositionChoice(Program& p) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  DrawChoiceLetters(p);
  AddChoiceAreas(p);
  g.SetColours(c.ink9);
  const std::string key = ReadChoiceBlinking(p);
  if (key == std::string(1, kReturn)) return;
  g.PrintAt(12, 51, Text::Codes(key), false);
  bool screenRan = false;
  if (key.size() == 1) {
    if (const auto waveform = WaveformOfKey(key[0])) {
      RunDecompositionScreen(p, *waveform);
      screenRan = true;
    }
  }
  // The echo stays until one more key; a tap anywhere is that key too.
  if (!screenRan) OpenTapToContinue(d);
  // After a screen the key that ended it is waiting; after any other key the user sees
  // the echo until one more key is pressed.
  d.WaitUntilKeyWaiting();
  while (!d.ReadKey().empty()) {
  }
}

}  // namespace fourierlab
