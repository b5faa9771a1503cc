// The input dialogue of the multiplication screen: order, phase and amplitude of H1 and
// H2, each read in one field under a prompt beside the lower window.
#include <array>
#include <cmath>
#include <string>
#include <string_view>
#include <utility>

#include "screens/screen_descriptions.h"
#include "state/program.h"
#include "display/font.h"
#include "synthesis/multiplication.h"
#include "synthesis/series_terms.h"

namespace fourierlab {
namespace {

constexpr int kInputRow = 28;
constexpr int kInputColumn = 66;

// Where the values of the factor rows stand, and the widest a value of "##.#" (99.9) or
// of "###" (-99, 999) draws: the template's "wt+" and "°" follow them.
constexpr int kOrderX = 544;
constexpr int kOrderFieldWidth = 25;
constexpr int kPhaseX = 589;
constexpr int kPhaseFieldWidth = 21;

constexpr int kPromptX = 455;
constexpr int kInsideFrame = 638;

// Pixels from the first column of `codes` in the bold font to its last.
int BoldWidth(const std::string& codes) { return TextAdvance(BoldFont, codes, 1) - 1; }

void ShowPrompt(Program& p, const Text& line1, const Text& line2, const Text& line3, const Text& line4) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.FillBox({454, 380, 638, 462}, c.paper7);
  // The first line names the order; one too long for the panel loses its last letters
  // rather than run over the frame.
  std::string first = line1.codes();
  while (!first.empty() && kPromptX + BoldWidth(first) > kInsideFrame) first.pop_back();
  g.DrawText({kPromptX, 380}, BoldFont, c.ink14, Text::Codes(first));
  g.DrawText({455, 392}, BoldFont, c.ink14, line2);
  g.DrawText({455, 404}, BoldFont, c.ink14, line3);
  g.DrawText({455, 416}, BoldFont, c.ink14, line4);
  g.DrawBox({510, 430, 560, 449}, c.ink15);
  DescribePrompt(p, {first, line2.codes(), line3.codes(), line4.codes()});
}

void ShowOrderPrompt(Program& p) {
  const auto& lines = p.texts.productOrderPrompt;
  ShowPrompt(p, lines[0], lines[1], lines[2], lines[3]);
}

// The first line of the phase or amplitude prompt: the text, the order and the text
// after it. A fractional order takes the place of "##." with one blank less where the
// text before it ends in a blank (as "##." gives two there), so " 2.5." fits the panel.
std::string PromptLineWithOrder(const std::array<std::string_view, 5>& lines, const std::string& orderText,
                                bool wholeOrder) {
  std::string before(lines[0]);
  if (!wholeOrder && before.ends_with(' ') && orderText.starts_with(' ')) before.pop_back();
  return before + orderText + std::string(lines[1]);
}

bool IsWholeOrder(double order) { return !std::isfinite(order) || order == std::nearbyint(order); }

// The order in the phase and amplitude prompts: a whole order as "##." gives it, any other
// as typed with its point after it (" 2.5."), rounded where a prompt would run past the
// frame, but never to a whole number, which would name another order: at one decimal it
// reads as the formula row shows it.
std::string OrderText(Program& p) {
  const double order = p.currentOrder;
  if (IsWholeOrder(order)) return FormatNumber("##.", order);
  const auto fits = [&](const std::string& text) {
    const std::size_t point = text.find('.');
    if (point == std::string::npos || text.size() - point <= 2) return true;
    for (const auto* lines : {&p.texts.productPhasePrompt, &p.texts.productAmplitudePrompt}) {
      const Text row{PromptLineWithOrder(*lines, text + ".", false)};
      if (kPromptX + BoldWidth(row.codes()) > kInsideFrame) return false;
    }
    return true;
  };
  const std::string text = OrderForPrompt(order, fits);
  return (text.find('.') == std::string::npos ? FormatPattern("##.#", order) : text) + ".";
}

void ShowPhasePrompt(Program& p) {
  p.orderText = OrderText(p);
  const auto& lines = p.texts.productPhasePrompt;
  ShowPrompt(p, PromptLineWithOrder(lines, p.orderText, IsWholeOrder(p.currentOrder)), lines[2], lines[3], lines[4]);
}

void ShowAmplitudePrompt(Program& p) {
  const auto& lines = p.texts.productAmplitudePrompt;
  ShowPrompt(p, PromptLineWithOrder(lines, p.orderText, IsWholeOrder(p.currentOrder)), lines[2], lines[3], lines[4]);
}

float ReadInput(Program& p) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.SetColours(c.ink15);
  g.MoveCursor(kInputRow, kInputColumn);
  const float value = d.InputNumber("?");
  // F1 or F2 pressed while the line was typed show their page now.
  d.PollKeyTraps();
  return value;
}

void DrawFormulaValue(Program& p, double y, double x, const char* pattern, float value) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.DrawText({x, y}, SmallFont, c.ink8, FormatNumber(pattern, value));
}

// Reads factor k (1 or 2) into its formula row at `rowY`; false when its order is 0.
bool ReadFactor(Program& p, int k, double rowY, ColourRole colourRole) {
  Painter& g = p.painter;
  SeriesTerm& term = p.Term(k);
  ShowOrderPrompt(p);
  term.order = ReadInput(p);
  p.currentOrder = term.order;
  DrawFormulaValue(p, rowY, kOrderX, "##.#", term.order);
  if (term.order == 0) return false;

  ShowPhasePrompt(p);
  term.phaseDegrees = ReadInput(p);
  term.phaseShift = PhaseShiftOf(term.phaseDegrees, term.order);
  DrawFormulaValue(p, rowY, kPhaseX, "###", term.phaseDegrees);

  ShowAmplitudePrompt(p);
  term.amplitude = ReadInput(p);
  DrawFormulaValue(p, rowY, 492, "###", term.amplitude);

  // This screen draws H1 and H2 in colours of its own.
  p.currentHarmonic = term;
  p.currentHarmonic.colourRole = colourRole;
  PlotHarmonicCurve(p, CurveShape::Cosine);
  g.SetColours(p.colours[colourRole]);
  DrawTermBar(p, term, kProductBars, p.colours[colourRole]);
  return true;
}

void ShowFunctionRows(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.FillBox({1, 464, 550, 478}, c.paper7);
  g.DrawText({5, 466}, BoldFont, c.special4, p.texts.enterValues);
  g.DrawText({455, 240}, BoldFont, c.ink8, p.texts.productFunctionCaption);
  g.DrawText({455, 254}, SmallFont, c.ink8, "u(t) =A1cos(H1wt)∙A2cos(H2wt)=");
  // The two factor rows: "=" or "∙", then A, "∙cos", H, "wt+", phase and "°", each piece
  // of the template on the same column in both rows and clear of the widest value of the
  // field before it.
  for (const auto& [y, lead] : {std::pair{266, "="}, std::pair{278, "∙"}}) {
    g.DrawText({481, y}, SmallFont, c.ink8, lead);
    g.DrawText({513, y}, SmallFont, c.ink8, "∙cos");
    g.DrawText({kOrderX + kOrderFieldWidth + 1, y}, SmallFont, c.ink8, "wt+");
    g.DrawText({kPhaseX + kPhaseFieldWidth + 1, y}, SmallFont, c.ink8, "°");
  }
}

}  // namespace

bool RunProductDialogue(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  // Each round reads both factors; an order of 0 for H2 starts the next round. The values
  // of a failed round stay under the new ones in the formula rows.
  for (;;) {
    ShowFunctionRows(p);
    ClearTerms(p, kInputRow);
    if (!ReadFactor(p, 1, 266, &ColourRoles::ink2)) return false;
    if (ReadFactor(p, 2, 278, &ColourRoles::ink5)) break;
  }
  g.FillBox({454, 380, 638, 462}, c.paper7);
  g.SetColours(c.ink15);
  return true;
}

}  // namespace fourierlab
