#pragma once
// The screens in words, for a pupil who cannot see them: each screen hands the display
// its facts after every pass (Display::Describe), which says what changed. The words
// come from the catalogue of the screen's language and the figures from the program's
// state and the lower plot's curve, never from the pixels.

#include <string>
#include <string_view>
#include <vector>

#include "display/display.h"

namespace fourierlab {

struct Program;

// A number as a description says it: at most one decimal, the language's decimal mark.
std::string SpokenNumber(const Program& p, double value);

// A catalogue text with %1, %2, %3 put in.
std::string Filled(std::string_view pattern, const std::vector<std::string>& values);

// A title of the screens without its arrows and padding: "Dreieckspannung".
std::string SpokenTitle(std::string_view title);

// What every topic screen shows: its title, the selected harmonic with its amplitude
// (and phase, when `withPhase`), the sum curve's shape, its overshoot where the screen has
// an ideal curve (`idealItem` 1 to 4, 0 for none, with `idealAmplitude` as Uo), and the
// lower plot's series read aloud. `withSelection` false leaves out the selection.
struct TopicDescription {
  std::string_view title;
  bool withSelection = true;
  bool withPhase = false;
  int idealItem = 0;
  double idealAmplitude = 0;
};
std::vector<Display::DescribedFact> DescribeTopic(Program& p, const TopicDescription& what);

// The words for the shape of the lower plot's curve alone: its range, tops, ripples,
// jumps, symmetry, mean and (with an ideal curve) overshoot, one fact each.
std::vector<Display::DescribedFact> DescribeShape(Program& p, int idealItem, double idealAmplitude);

// The lower plot's series as it is read aloud.
std::string DescribeSeries(Program& p);

// A question that asks for a typed number, its lines as the screen shows them (code-page-437
// codes): said at once, as a change of the screen.
void DescribePrompt(Program& p, const std::vector<std::string>& lineCodes);

// The main menu, the colour selection, the exit question and an information page (its
// lines in order).
void DescribeMenu(Program& p);
void DescribeColourSelection(Program& p);
void DescribeExitQuestion(Program& p);
void DescribePage(Program& p, std::string_view title, const std::vector<std::string_view>& lines);

}  // namespace fourierlab
