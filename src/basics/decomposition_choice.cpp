#include <string>

#include "app/colour_roles.h"
#include "app/program_state.h"
#include "app/topics.h"
#include "basics/decomposition_screen.h"
#include "display/display.h"
#include "display/font.h"

namespace fourierlab {
namespace {

// The letters go beside the waveform names that the menu shows in its line of key 7.
void DrawChoiceLetters() {
  DrawText(198, 110, ink15, kBoldFont, 1, "= a");
  DrawText(198, 260, ink15, kBoldFont, 1, "= b");
  DrawText(210, 260, ink15, kBoldFont, 1, "= c");
  DrawText(198, 360, ink15, kBoldFont, 1, "= d");
}

// Blinks the prompt cell until a key comes; the keyboard is read once per blink.
std::string ReadChoiceBlinking() {
  for (;;) {
    decompositionChoice = ReadKey();
    Delay(0.2);
    PrintAt(14, 52, "?", false);
    Delay(0.2);
    PrintAt(14, 52, "¿", false);
    if (!decompositionChoice.empty()) return decompositionChoice;
  }
}

}  // namespace

void RunDecompositionChoice() {
  DrawChoiceLetters();
  SetColours(ink9);
  const std::string key = ReadChoiceBlinking();
  if (key == std::string(1, kReturn)) return;
  PrintAt(12, 51, Text::Codes(key), false);
  if (key.size() == 1) {
    if (const auto waveform = WaveformOfKey(key[0])) RunDecompositionScreen(*waveform);
  }
  // After a screen the key that ended it is waiting; after any other key the user sees
  // the echo until one more key is pressed.
  WaitUntilKeyWaiting();
  while (!ReadKey().empty()) {
  }
}

}  // namespace fourierlab
