// The input dialogue of the multiplication screen: order, phase and amplitude of H1 and
// H2, each read in one field under a prompt beside the lower window.
#include <string>

#include "app/colour_roles.h"
#include "display/font.h"
#include "synthesis/multiplication.h"
#include "synthesis/series_terms.h"

namespace fourierlab {
namespace {

constexpr int kInputRow = 28;
constexpr int kInputColumn = 66;

void ShowPrompt(const std::string& line1, const char* line2, const char* line3, const char* line4) {
  FillBox(454, 380, 638, 462, paper7);
  DrawText(380, 455, ink14, kBoldFont, 1, line1);
  DrawText(392, 455, ink14, kBoldFont, 1, line2);
  DrawText(404, 455, ink14, kBoldFont, 1, line3);
  DrawText(416, 455, ink14, kBoldFont, 1, line4);
  DrawBox(510, 430, 560, 449, ink15);
}

void ShowOrderPrompt() {
  ShowPrompt("Welche Harmonische ?", "1 bis max. 18 eingeben", "oder auch 2.5 möglich.",
             "=> 0 oder <┘ = Ende");
}

void ShowPhasePrompt() {
  orderText = FormatNumber("##.", currentOrder);
  ShowPrompt("Phasenlage der " + orderText + "Harmon.", "0° bis +-180° möglich,",
             "z.B. 45 ; 90 -60 ; 180 o.a.", "=>      RETURN <┘ = 0°");
}

void ShowAmplitudePrompt() {
  ShowPrompt("Amplitude der" + orderText + "Harmon.?", "Werte von 0 bis 50 ",
             "eingeben.             ", "=> 0 oder <┘ = 0 V.");
}

float ReadInput() {
  SetColours(ink15);
  MoveCursor(kInputRow, kInputColumn);
  const float value = InputNumber("?");
  // F1 or F2 pressed while the line was typed show their page now.
  PollKeyTraps();
  return value;
}

void DrawFormulaValue(double y, double x, const char* pattern, float value) {
  DrawText(y, x, ink8, kSmallFont, 1, FormatNumber(pattern, value));
}

// Reads factor k (1 or 2) into its formula row at `rowY`; false when its order is 0.
bool ReadFactor(int k, double rowY, const int* colourRole) {
  SeriesTerm& term = Term(k);
  ShowOrderPrompt();
  term.order = ReadInput();
  currentOrder = term.order;
  DrawFormulaValue(rowY, 544, "##.#", term.order);
  if (term.order == 0) return false;

  ShowPhasePrompt();
  term.phaseDegrees = ReadInput();
  term.phaseShift = PhaseShiftOf(term.phaseDegrees, term.order);
  DrawFormulaValue(rowY, 586, "###", term.phaseDegrees);

  ShowAmplitudePrompt();
  term.amplitude = ReadInput();
  DrawFormulaValue(rowY, 492, "###", term.amplitude);

  // This screen draws H1 and H2 in colours of its own.
  currentHarmonic = term;
  currentHarmonic.colourRole = colourRole;
  PlotHarmonicCurve(CurveShape::Cosine);
  SetColours(*colourRole);
  DrawTermBar(term, kProductBars, *colourRole);
  return true;
}

void ShowFunctionRows() {
  FillBox(1, 464, 550, 478, paper7);
  DrawText(466, 5, special4, kBoldFont, 1, "Geben Sie nun Ihre Werte ein !");
  DrawText(240, 455, ink8, kBoldFont, 1, "Mathemathische Funktion:");
  DrawText(254, 455, ink8, kSmallFont, 1, "u(t) =A1cos(H1wt)∙A2cos(H2wt)=");
  DrawText(266, 456, ink8, kSmallFont, 1, "     =     ∙cos     wt+    °");
  DrawText(278, 456, ink8, kSmallFont, 1, "     ∙     ∙cos     wt+    °");
}

}  // namespace

bool RunProductDialogue() {
  // Each round reads both factors; an order of 0 for H2 starts the next round. The values
  // of a failed round stay under the new ones in the formula rows.
  for (;;) {
    ShowFunctionRows();
    ClearTerms(kInputRow);
    if (!ReadFactor(1, 266, &ink2)) return false;
    if (ReadFactor(2, 278, &ink5)) break;
  }
  FillBox(454, 380, 638, 462, paper7);
  SetColours(ink15);
  return true;
}

}  // namespace fourierlab
