// The input dialogue of the multiplication screen: order, phase and amplitude of H1 and
// H2, each read in one field under a prompt beside the lower window.
#include <string>

#include "state/program.h"
#include "display/font.h"
#include "synthesis/multiplication.h"
#include "synthesis/series_terms.h"

namespace fourierlab {
namespace {

constexpr int kInputRow = 28;
constexpr int kInputColumn = 66;

void ShowPrompt(Program& p, const Text& line1, const Text& line2, const Text& line3, const Text& line4) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  d.FillBox({454, 380, 638, 462}, c.paper7);
  d.DrawText({455, 380}, BoldFont, c.ink14, line1);
  d.DrawText({455, 392}, BoldFont, c.ink14, line2);
  d.DrawText({455, 404}, BoldFont, c.ink14, line3);
  d.DrawText({455, 416}, BoldFont, c.ink14, line4);
  d.DrawBox({510, 430, 560, 449}, c.ink15);
}

void ShowOrderPrompt(Program& p) {
  const auto& lines = p.texts.productOrderPrompt;
  ShowPrompt(p, lines[0], lines[1], lines[2], lines[3]);
}

void ShowPhasePrompt(Program& p) {
  p.orderText = FormatNumber("##.", p.currentOrder);
  const auto& lines = p.texts.productPhasePrompt;
  ShowPrompt(p, std::string(lines[0]) + p.orderText + std::string(lines[1]), lines[2], lines[3], lines[4]);
}

void ShowAmplitudePrompt(Program& p) {
  const auto& lines = p.texts.productAmplitudePrompt;
  ShowPrompt(p, std::string(lines[0]) + p.orderText + std::string(lines[1]), lines[2], lines[3], lines[4]);
}

float ReadInput(Program& p) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  d.SetColours(c.ink15);
  d.MoveCursor(kInputRow, kInputColumn);
  const float value = d.InputNumber("?");
  // F1 or F2 pressed while the line was typed show their page now.
  d.PollKeyTraps();
  return value;
}

void DrawFormulaValue(Program& p, double y, double x, const char* pattern, float value) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  d.DrawText({x, y}, SmallFont, c.ink8, FormatNumber(pattern, value));
}

// Reads factor k (1 or 2) into its formula row at `rowY`; false when its order is 0.
bool ReadFactor(Program& p, int k, double rowY, ColourRole colourRole) {
  Display& d = p.display;
  SeriesTerm& term = p.Term(k);
  ShowOrderPrompt(p);
  term.order = ReadInput(p);
  p.currentOrder = term.order;
  DrawFormulaValue(p, rowY, 544, "##.#", term.order);
  if (term.order == 0) return false;

  ShowPhasePrompt(p);
  term.phaseDegrees = ReadInput(p);
  term.phaseShift = PhaseShiftOf(term.phaseDegrees, term.order);
  DrawFormulaValue(p, rowY, 586, "###", term.phaseDegrees);

  ShowAmplitudePrompt(p);
  term.amplitude = ReadInput(p);
  DrawFormulaValue(p, rowY, 492, "###", term.amplitude);

  // This screen draws H1 and H2 in colours of its own.
  p.currentHarmonic = term;
  p.currentHarmonic.colourRole = colourRole;
  PlotHarmonicCurve(p, CurveShape::Cosine);
  d.SetColours(p.colours[colourRole]);
  DrawTermBar(p, term, kProductBars, p.colours[colourRole]);
  return true;
}

void ShowFunctionRows(Program& p) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  d.FillBox({1, 464, 550, 478}, c.paper7);
  d.DrawText({5, 466}, BoldFont, c.special4, p.texts.enterValues);
  d.DrawText({455, 240}, BoldFont, c.ink8, p.texts.productFunctionCaption);
  d.DrawText({455, 254}, SmallFont, c.ink8, "u(t) =A1cos(H1wt)∙A2cos(H2wt)=");
  d.DrawText({456, 266}, SmallFont, c.ink8, "     =     ∙cos     wt+    °");
  d.DrawText({456, 278}, SmallFont, c.ink8, "     ∙     ∙cos     wt+    °");
}

}  // namespace

bool RunProductDialogue(Program& p) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  // Each round reads both factors; an order of 0 for H2 starts the next round. The values
  // of a failed round stay under the new ones in the formula rows.
  for (;;) {
    ShowFunctionRows(p);
    ClearTerms(p, kInputRow);
    if (!ReadFactor(p, 1, 266, &ColourRoles::ink2)) return false;
    if (ReadFactor(p, 2, 278, &ColourRoles::ink5)) break;
  }
  d.FillBox({454, 380, 638, 462}, c.paper7);
  d.SetColours(c.ink15);
  return true;
}

}  // namespace fourierlab
