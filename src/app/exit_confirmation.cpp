#include <string>

#include "app/blinking_prompt.h"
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


// Three notes of 3, 3 and 5 ticks, given by their index in noteFrequency.
void PlayNotes(std::size_t first, std::size_t second, std::size_t third) {
  PlayTone(noteFrequency[first], 3);
  PlayTone(noteFrequency[second], 3);
  PlayTone(noteFrequency[third], 5);
}

}  // namespace

void ConfirmExit() {
  // 698, 440 and 1046 Hz sound while the question is drawn.
  PlayNotes(5, 0, 9);
  DrawExitPrompt();

  std::string key = BlinkPixelPrompt(440, 560, ink4, ink4);
  if (key == std::string(1, kReturn)) key = "j";
  if (key == "j" || key == "J") {
    PlayNotes(9, 0, 5);  // 1046, 440, 698 Hz, heard to the end
    EndProgram();
  }
  if (key == "n" || key == "N") return;
  EndProgram();
}

}  // namespace fourierlab
