// The input dialogue of the own synthesis: order, phase and amplitude of up to six terms,
// typed into the series beside the plot while the prompt below it says what to type.
#include <string>

#include "app/colour_roles.h"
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
void ShowPrompt(const char* row26, const char* row27, const char* row28) {
  PrintAt(26, kPromptColumn, row26, true);
  PrintAt(27, kPromptColumn, row27, true);
  PrintAt(28, kPromptColumn, row28, false);
  SetColours(ink15);
}

void ShowOrderPrompt() {
  SetColours(ink14);
  PrintAt(25, kPromptColumn, "Welche Harmonische ? ", true);
  ShowPrompt("z.B. 1 oder 2 oder 3 ", "oder auch 2.5  o.a.  ", "─-> 0 oder <─┘ = Ende");
}

void ShowPhasePrompt() {
  SetColours(ink14);
  PrintAt(25, kPromptColumn, "Phasenlage der", false);
  PrintNumber(currentOrder);
  PrintText(".", true);
  ShowPrompt("Harmonischen z.B. 0  ", "od.+90 od.-45 od.180 ", "o.a.       <─┘ = 0°  ");
}

void ShowAmplitudePrompt() {
  SetColours(ink14);
  PrintAt(25, kPromptColumn, "Amplitude der", false);
  PrintNumber(currentOrder);
  PrintText(". ", true);
  ShowPrompt("Harmonischen von   ", "0 bis 100 eingeben ", "oder <─┘  -> U =  0 ");
}

// Reads a number at (row, column) and shows it there in `pattern`.
float ReadField(int row, int column, const char* pattern) {
  MoveCursor(row, column);
  const float value = InputNumber("?");
  // F1 or F2 pressed while the line was typed show their page now.
  PollKeyTraps();
  MoveCursor(row, column);
  PrintFormatted(pattern, value, false);
  return value;
}

void ShowSeriesRows() {
  SetColours(ink8);
  PrintAt(17, 58, " Fourier-Reihe dazu:", true);
  PrintAt(18, 58, "u(t)=", true);
  PrintAt(19, 58, "=    * sin    wt+    °", true);
  for (int row = 20; row <= 24; ++row) PrintAt(row, 58, "+    * sin    wt+    °", true);
  SetColours(ink15);
}

// Reads term k; false when its order is 0, which ends the dialogue.
bool ReadTerm(int k) {
  SeriesTerm& term = Term(k);
  ShowOrderPrompt();
  ++orderRow;
  term.order = ReadField(orderRow, kOrderColumn, "##.#");
  currentOrder = term.order;
  if (term.order == 0) return false;

  ShowPhasePrompt();
  ++phaseRow;
  term.phaseDegrees = ReadField(phaseRow, kPhaseColumn, " ###");
  term.phaseShift = PhaseShiftOf(term.phaseDegrees, term.order);

  ShowAmplitudePrompt();
  ++amplitudeRow;
  term.amplitude = ReadField(amplitudeRow, kAmplitudeColumn, " ###");

  currentHarmonic = term;
  PlotHarmonicCurve(CurveShape::Sine);
  SetColours(term.Colour());
  DrawTermBar(term, kSynthesisBars, term.Colour());
  if (k >= 2) RedrawSumWindow();
  return true;
}

}  // namespace

void RunSynthesisDialogue() {
  FillBox(1, 464, 550, 478, paper7);
  DrawText(466, 5, special4, kBoldFont, 1, "Geben Sie nun Ihre Werte ein !");
  ShowSeriesRows();
  ClearTerms(18);
  for (int k = 1; k <= kTermCount; ++k) {
    if (!ReadTerm(k)) {
      // An empty first term leaves all six selectable, all of order 0.
      if (k >= 2) termCount = k - 1;
      break;
    }
  }
  const std::string blanks(21, ' ');
  for (int row = 25; row <= 28; ++row) PrintAt(row, kPromptColumn, blanks, false);
  SetColours(ink14);
}

}  // namespace fourierlab
