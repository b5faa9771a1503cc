// The drawing of the own synthesis: the bars of the typed terms, the sum window that the
// dialogue redraws after each term, and the full pass of the interactive phase.
#include <cstdint>
#include <string>

#include "app/colour_roles.h"
#include "display/font.h"
#include "synthesis/own_synthesis.h"
#include "synthesis/series_terms.h"

namespace fourierlab {
namespace {

constexpr std::uint16_t kDotted = 0xAAAA;

void DrawLowerTicks() {
  for (int x = 20; x <= 440; x += 20) DrawLine(x, 338, x, 342, ink8);
}

// The value labels of the lower window in ink1; the time label in `timeLabelColour`.
void DrawLowerLabels(int timeLabelColour) {
  DrawText(238, 2, ink1, kSmallFont, 1, "100");
  DrawText(247, 8, ink1, kBoldFont, 1, Text::Code(kArrowUp));
  DrawText(257, 5, ink1, kSmallFont, 1, "80");
  DrawText(267, 9, ink1, kSmallFont, 1, "U");
  DrawText(277, 5, ink1, kSmallFont, 1, "60");
  DrawText(297, 5, ink1, kSmallFont, 1, "40");
  DrawText(317, 5, ink1, kSmallFont, 1, "20");
  DrawText(337, 10, ink1, kSmallFont, 1, "0");
  DrawText(340, 420, timeLabelColour, kBoldFont, 1,
           Text::Codes(std::string(1, kSmallArrowRight) + " t"));
}

float SumOfTerms(float t) {
  float sum = 0;
  for (int k = 1; k <= kTermCount; ++k) sum += TermValue(CurveShape::Sine, Term(k), t);
  return sum;
}

}  // namespace

void DrawTermBars() {
  for (int k = 1; k <= kTermCount; ++k) {
    const SeriesTerm& term = Term(k);
    if (term.order != 0) DrawTermBar(term, kSynthesisBars, term.Colour());
  }
}

void RedrawSumWindow() {
  FillBox(1, 225, 445, 450, paper7);
  DrawBox(20, 230, 440, 450, ink8);
  DrawLine(20, 340, 440, 340, ink8);
  for (int y = 240; y <= 440; y += 10) DrawLine(21, y, 439, y, ink8, kDotted);
  for (int x = 40; x <= 420; x += 20) DrawLine(x, 231, x, 449, ink8, kDotted);
  DrawLowerTicks();
  DrawLowerLabels(ink1);
  const int sumColour = ink14;
  SetLowerPlotSignal(TermComponents(CurveShape::Sine, kTermCount));
  SweepTimes(kSynthesisStepDegrees,
             [&](float t) { SetPixel(SampleX(t), 340.0f - SumOfTerms(t), sumColour); });
}

void DrawSynthesisPlot() {
  DrawLowerTicks();
  DrawLowerLabels(ink8);
  const int sumColour = ink14;
  SetLowerPlotSignal(TermComponents(CurveShape::Sine, kTermCount));
  SweepTimes(kSynthesisStepDegrees, [&](float t) {
    const float x = SampleX(t);
    // Later terms cover earlier ones where their curves meet.
    float sum = 0;
    for (int k = 1; k <= kTermCount; ++k) {
      const SeriesTerm& term = Term(k);
      const float value = TermValue(CurveShape::Sine, term, t);
      SetPixel(x, 120.0f - value, term.Colour());
      sum += value;
    }
    SetPixel(x, 340.0f - sum, sumColour);
  });
  SetColours(ink14);
  PrintAt(25, 59, " <─────            ", true);
  PrintAt(26, 59, " Summenkurve der   ", true);
  PrintAt(27, 59, " oben dargestellten", true);
  PrintAt(28, 59, " Harmonischen      ", false);
  SetColours(ink15);
}

}  // namespace fourierlab
