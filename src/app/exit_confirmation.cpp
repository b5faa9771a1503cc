#include <string>
#include <string_view>

#include "app/blinking_prompt.h"
#include "state/program.h"
#include "app/screens.h"
#include "display/display.h"
#include "display/font.h"
#include "screens/screen_descriptions.h"
#include "screens/pointer_areas.h"

namespace fourierlab {
namespace {

void DrawExitPrompt(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  // Blanks in the question leave room for the RETURN key's symbol.
  g.DrawText({50, 440}, BoldFont, c.ink4, p.texts.exitQuestion);
  g.DrawText({425, 443}, BoldFont, c.ink4, Text::Code(kArrowHeadLeft));
  g.DrawText({429, 440}, BoldFont, c.ink4, "─");
  g.DrawText({435, 439}, BoldFont, c.ink4, "┘");
}

// A tap on the yes letter, on the RETURN symbol or on the no letter of the question
// answers; nothing else does. The letters stand alone, between blanks.
void AddAnswerAreas(Program& p) {
  Display& d = p.display;
  d.pointer.targets.Clear();
  const Font& bold = BoldFont;
  const std::string question = Text(p.texts.exitQuestion).codes();
  auto addLetter = [&](std::string_view keys, bool last) {
    if (keys.empty()) return;
    const std::string alone = std::string(" ") + keys[0] + " ";
    const std::size_t at = last ? question.rfind(alone) : question.find(alone);
    if (at == std::string::npos) return;
    const int x = 50 + TextAdvance(bold, question.substr(0, at + 1), 1);
    d.pointer.targets.Add(KeyArea(x - 6, 434, x + 12, 455, {CharacterPress(keys[0])}));
  };
  addLetter(p.texts.exitYesKeys, false);
  addLetter(p.texts.exitNoKeys, true);
  d.pointer.targets.Add(KeyArea(423, 434, 446, 455, {CharacterPress(kReturn)}));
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
  DescribeExitQuestion(p);

  const std::string key = BlinkPixelPrompt(p, {560, 440}, c.ink4, c.ink4);
  // The language's letters for yes and no, each in both cases; RETURN is yes as well.
  auto oneOf = [&key](std::string_view keys) { return key.size() == 1 && keys.find(key[0]) != keys.npos; };
  if (key == std::string(1, kReturn) || oneOf(p.texts.exitYesKeys)) {
    PlayNotes(p, 9, 0, 5);  // 1046, 440, 698 Hz, heard to the end
    d.EndProgram();
  }
  if (oneOf(p.texts.exitNoKeys)) return;
  d.EndProgram();
}

}  // namespace fourierlab
