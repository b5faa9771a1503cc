#include <string>

#include "app/colour_roles.h"
#include "app/program_state.h"
#include "app/screens.h"
#include "display/display.h"
#include "display/font.h"

namespace fourierlab {
namespace {

void DrawExitPrompt() {
  // The six blanks after "j oder" leave room for the RETURN key's symbol.
  DrawText(440, 50, ink4, kBoldFont, 1,
           "=>    Wollen Sie das Programm wirklich verlassen  j oder      / n  ? ");
  DrawText(443, 425, ink4, kBoldFont, 1, Text::Code(kArrowHeadLeft));
  DrawText(440, 429, ink4, kBoldFont, 1, "─");
  DrawText(439, 435, ink4, kBoldFont, 1, "┘");
}

// Blinks "?" and "¿" at (560, 440) until a key comes.
std::string AskForAnswer() {
  std::string key;
  do {
    PollKeyTraps();
    key = ReadKey();
    DrawText(440, 560, ink4, kBoldFont, 0, "?");
    Delay(0.2);
    DrawText(440, 560, paper7, kBoldFont, 0, "?");
    DrawText(440, 560, ink4, kBoldFont, 0, "¿");
    Delay(0.2);
    DrawText(440, 560, paper7, kBoldFont, 0, "¿");
  } while (key.empty());
  return key;
}

void PlayNotes(int first, int second, int third) {
  PlayTone(noteFrequency[static_cast<std::size_t>(first)], 3);
  PlayTone(noteFrequency[static_cast<std::size_t>(second)], 3);
  PlayTone(noteFrequency[static_cast<std::size_t>(third)], 5);
}

}  // namespace

void ConfirmExit() {
  // The rising tones sound while the question is drawn.
  PlayNotes(5, 0, 9);
  DrawExitPrompt();

  std::string key = AskForAnswer();
  if (key == std::string(1, kReturn)) key = "j";
  if (key == "j" || key == "J") {
    PlayNotes(9, 0, 5);
    EndProgram();
  }
  if (key == "n" || key == "N") return;
  EndProgram();
}

}  // namespace fourierlab
