// The input dialogue of the own synthesis: order, phase and amplitude of up to six terms,
// typed into the series beside the plot while the prompt below it says what to type.
#include <array>
#include <string>
#include <string_view>

#include "screens/screen_descriptions.h"
#include "state/program.h"
#include "display/font.h"
#include "synthesis/own_synthesis.h"
#include "synthesis/series_terms.h"

namespace fourierlab {
namespace {

constexpr int kPromptColumn = 59;
constexpr int kOrderColumn = 68;
constexpr int kPhaseColumn = 75;
constexpr int kAmplitudeColumn = 59;

// The four prompt rows 25 to 28; each prompt overwrites the one before it in place.
void ShowPrompt(Program& p, std::string_view row26, std::string_view row27, std::string_view row28) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.PrintAt(26, kPromptColumn, row26, true);
  g.PrintAt(27, kPromptColumn, row27, true);
  g.PrintAt(28, kPromptColumn, row28, false);
  g.SetColours(c.ink15);
}

void ShowOrderPrompt(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.SetColours(c.ink14);
  const auto& lines = p.texts.synthesisOrderPrompt;
  g.PrintAt(25, kPromptColumn, lines[0], true);
  ShowPrompt(p, lines[1], lines[2], lines[3]);
  DescribePrompt(p, {Text(lines[0]).codes(), Text(lines[1]).codes(), Text(lines[2]).codes(), Text(lines[3]).codes()});
}

// The first row of the phase and amplitude prompts: the text, the order as PrintNumber
// prints it (a blank after it) and the text after the order. It is filled with blanks to
// the prompt's width, so that nothing of the prompt before stays beside it, and a long
// order is rounded until the row keeps to its columns left of the frame.
Text PromptRowWithOrder(Program& p, std::string_view before, std::string_view after) {
  constexpr std::size_t kPromptWidth = 21;  // columns 59 to 79
  const auto compose = [&](const std::string& order) {
    return Text(std::string(before) + order + " " + std::string(after)).codes();
  };
  const std::string order =
      OrderForPrompt(p.currentOrder, [&](const std::string& text) { return compose(text).size() <= kPromptWidth; });
  std::string codes = compose(order);
  codes.resize(kPromptWidth, ' ');
  return Text::Codes(codes);
}

void ShowPromptWithOrder(Program& p, const std::array<std::string_view, 5>& lines) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.SetColours(c.ink14);
  const Text first = PromptRowWithOrder(p, lines[0], lines[1]);
  g.PrintAt(25, kPromptColumn, first, true);
  ShowPrompt(p, lines[2], lines[3], lines[4]);
  DescribePrompt(p, {first.codes(), Text(lines[2]).codes(), Text(lines[3]).codes(), Text(lines[4]).codes()});
}

void ShowPhasePrompt(Program& p) { ShowPromptWithOrder(p, p.texts.synthesisPhasePrompt); }

void ShowAmplitudePrompt(Program& p) { ShowPromptWithOrder(p, p.texts.synthesisAmplitudePrompt); }

// Reads a number at (row, column) and shows it there in `pattern`. The typed line may run
// past the field over the rest of the row; the row is put back before the number is shown,
// so only the number replaces it.
float ReadField(Program& p, int row, int column, const char* pattern) {
  Display& d = p.display;
  Painter& g = p.painter;
  const int top = (row - 1) * 16;
  const Painter::KeptArea rowRest = g.KeepArea((column - 1) * 8, top, kCanvasWidth - 1, top + 15);
  g.MoveCursor(row, column);
  const float value = d.InputNumber("?");
  g.PutBackArea(rowRest);
  // F1 or F2 pressed while the line was typed show their page now.
  d.PollKeyTraps();
  g.MoveCursor(row, column);
  g.PrintFormatted(pattern, value, false);
  return value;
}

void ShowSeriesRows(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.SetColours(c.ink8);
  g.PrintAt(17, 58, p.texts.synthesisSeriesCaption, true);
  g.PrintAt(18, 58, "u(t)=", true);
  g.PrintAt(19, 58, "=    * sin    wt+    °", true);
  for (int row = 20; row <= 24; ++row) g.PrintAt(row, 58, "+    * sin    wt+    °", true);
  g.SetColours(c.ink15);
}

// Reads term k; false when its order is 0, which ends the dialogue.
bool ReadTerm(Program& p, int k) {
  Painter& g = p.painter;
  SeriesTerm& term = p.Term(k);
  ShowOrderPrompt(p);
  ++p.orderRow;
  term.order = ReadField(p, p.orderRow, kOrderColumn, "##.#");
  p.currentOrder = term.order;
  if (term.order == 0) return false;

  ShowPhasePrompt(p);
  ++p.phaseRow;
  term.phaseDegrees = ReadField(p, p.phaseRow, kPhaseColumn, " ###");
  term.phaseShift = PhaseShiftOf(term.phaseDegrees, term.order);

  ShowAmplitudePrompt(p);
  ++p.amplitudeRow;
  term.amplitude = ReadField(p, p.amplitudeRow, kAmplitudeColumn, " ###");

  p.currentHarmonic = term;
  PlotHarmonicCurve(p, CurveShape::Sine);
  g.SetColours(term.Colour(p.colours));
  DrawTermBar(p, term, kSynthesisBars, term.Colour(p.colours));
  if (k >= 2) RedrawSumWindow(p);
  return true;
}

}  // namespace

void RunSynthesisDialogue(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.FillBox({1, 464, 550, 478}, c.paper7);
  g.DrawText({5, 466}, BoldFont, c.special4, p.texts.enterValues);
  ShowSeriesRows(p);
  ClearTerms(p, 18);
  for (int k = 1; k <= kTermCount; ++k) {
    if (!ReadTerm(p, k)) {
      // An empty first term leaves all six selectable, all of order 0.
      if (k >= 2) p.termCount = k - 1;
      break;
    }
  }
  const std::string blanks(21, ' ');
  for (int row = 25; row <= 28; ++row) g.PrintAt(row, kPromptColumn, blanks, false);
  g.SetColours(c.ink14);
}

}  // namespace fourierlab
