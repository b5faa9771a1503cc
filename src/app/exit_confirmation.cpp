#include <string>

#include "app/blinking_prompt.h"
#include "state/program.h"
#include "app/screens.h"
#include "display/display.h"
#include "display/font.h"
#include "screens/pointer_areas.h"

namespace fourierlab {
namespace {

void DrawExitPrompt(Program& p) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  // The six blanks after "j oder" leave room for the RETURN key's symbol.
  d.DrawText(50, 440, c.ink4, kBoldFont, 1,
           "=>    Wollen Sie das Programm wirklich verlassen  j oder      / n  ? ");
  d.DrawText(425, 443, c.ink4, kBoldFont, 1, Text::Code(kArrowHeadLeft));
  d.DrawText(429, 440, c.ink4, kBoldFont, 1, "─");
  d.DrawText(435, 439, c.ink4, kBoldFont, 1, "┘");
}

// A tap on the "j", on the RETURN symbol or on the "n" answers; nothing else does.
void AddAnswerAreas(Program& p) {
  Display& d = p.display;
  d.pointer.targets.Clear();
  const Font& bold = *FontByNumber(kBoldFont);
  const int jX = 50 + TextAdvance(bold, Text("=>    Wollen Sie das Programm wirklich verlassen  ").codes(), 1);
  const int nX = 50 + TextAdvance(bold, Text("=>    Wollen Sie das Programm wirklich verlassen  j oder      / ").codes(), 1);
  d.pointer.targets.Add(KeyArea(jX - 6, 434, jX + 9, 455, {CharacterPress('j')}));
  d.pointer.targets.Add(KeyArea(423, 434, 446, 455, {CharacterPress(kReturn)}));
  d.pointer.targets.Add(KeyArea(nX - 6, 434, nX + 12, 455, {CharacterPress('n')}));
}


// Three notes of 3, 3 and 5 ticks, given by their index in noteFrequency.
void PlayNotes(Program& p, std::size_t first, std::size_t second, std::size_t third) {
  Display& d = p.display;
  d.PlayTone(noteFrequency[first], 3);
  d.PlayTone(noteFrequency[second], 3);
  d.PlayTone(noteFrequency[third], 5);
}

}  // namespace

void ConfirmExit(Program& p) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  // 698, 440 and 1046 Hz sound while the question is drawn.
  PlayNotes(p, 5, 0, 9);
  DrawExitPrompt(p);
  AddAnswerAreas(p);

  std::string key = BlinkPixelPrompt(p, 440, 560, c.ink4, c.ink4);
  if (key == std::string(1, kReturn)) key = "j";
  if (key == "j" || key == "J") {
    PlayNotes(p, 9, 0, 5);  // 1046, 440, 698 Hz, heard to the end
    d.EndProgram();
  }
  if (key == "n" || key == "N") return;
  d.EndProgram();
}

}  // namespace fourierlab
