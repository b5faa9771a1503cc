// The drawing of the own synthesis: the bars of the typed terms, the sum window that the
// dialogue redraws after each term, and the full pass of the interactive phase.
#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

#include "state/program.h"
#include "screens/topic_geometry.h"
#include "display/font.h"
#include "synthesis/own_synthesis.h"
#include "synthesis/series_terms.h"

namespace fourierlab {
namespace {


void DrawLowerTicks(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  for (int x = 20; x <= 440; x += 20) g.DrawLine({x, 338}, {x, 342}, c.ink8);
}

// The value labels of the lower window in ink1; the time label in `timeLabelColour`.
void DrawLowerLabels(Program& p, Colour timeLabelColour) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.DrawText({2, 238}, SmallFont, c.ink1, "100");
  g.DrawText({8, 247}, BoldFont, c.ink1, Text::Code(kArrowUp));
  g.DrawText({5, 257}, SmallFont, c.ink1, "80");
  g.DrawText({9, 267}, SmallFont, c.ink1, "U");
  g.DrawText({5, 277}, SmallFont, c.ink1, "60");
  g.DrawText({5, 297}, SmallFont, c.ink1, "40");
  g.DrawText({5, 317}, SmallFont, c.ink1, "20");
  g.DrawText({10, 337}, SmallFont, c.ink1, "0");
  g.DrawText({420, 340}, BoldFont, timeLabelColour, Text::Codes(std::string(1, kSmallArrowRight) + " t"));
}

// The unit curves of the six terms, made ready for a pass.
struct TermCurves {
  explicit TermCurves(Program& p) {
    for (int k = 1; k <= kTermCount; ++k) {
      sines[static_cast<std::size_t>(k)] = &TermSinesOf(p, k, CurveShape::Sine, kSynthesisStepDegrees);
    }
  }
  float Value(Program& p, int k, int i, float t) const {
    return SampledTermValue(*sines[static_cast<std::size_t>(k)], p.Term(k), CurveShape::Sine,
                            kSynthesisStepDegrees, i, t);
  }
  std::array<const TermSines*, kTermCount + 1> sines{};
};

float SumOfTerms(Program& p, const TermCurves& curves, int i, float t) {
  float sum = 0;
  for (int k = 1; k <= kTermCount; ++k) sum += curves.Value(p, k, i, t);
  return sum;
}

}  // namespace

void DrawTermBars(Program& p) {
  for (int k = 1; k <= kTermCount; ++k) {
    const SeriesTerm& term = p.Term(k);
    if (term.order != 0) DrawTermBar(p, term, kSynthesisBars, term.Colour(p.colours));
  }
}

void RedrawSumWindow(Program& p) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.FillBox({1, 225, 445, 450}, c.paper7);
  // The sum drawn before goes wholly, also where it left its window; the harmonics stay.
  constexpr int kDialogueSum = 1;
  g.EraseCurveMarks(kDialogueSum);
  g.DrawBox({20, 230, 440, 450}, c.ink8);
  g.DrawLine({topic::kPlotLeft, topic::kLowerPlot.zeroY}, {topic::kPlotRight, topic::kLowerPlot.zeroY}, c.ink8);
  for (int y = 240; y <= 440; y += 10) g.DrawLine({21, y}, {439, y}, c.ink8, kDotted);
  for (int x = 40; x <= 420; x += 20) g.DrawLine({x, 231}, {x, 449}, c.ink8, kDotted);
  DrawLowerTicks(p);
  DrawLowerLabels(p, c.ink1);
  const Colour sumColour = c.ink14;
  d.SetLowerPlotSignal(TermComponents(p, CurveShape::Sine, kTermCount));
  const TermCurves curves(p);
  g.CurveMarksOf(kDialogueSum);
  SweepTimes(p.display, kSynthesisStepDegrees, [&](float t, int i) {
    g.SetPixel({SampleX(t), topic::kLowerZeroLine - SumOfTerms(p, curves, i, t)}, sumColour);
  });
  g.CurveMarksOf(0);
}

void DrawSynthesisPlot(Program& p) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  DrawLowerTicks(p);
  DrawLowerLabels(p, c.ink8);
  const Colour sumColour = c.ink14;
  d.SetLowerPlotSignal(TermComponents(p, CurveShape::Sine, kTermCount));
  const TermCurves curves(p);
  // The terms change only where a handler runs: they are read at the start and after
  // each handler. A term whose unit curve still fits is its amplitude times that curve,
  // otherwise its sine itself (TermValue), the same float either way (SampledTermValue).
  // Points: terms 1 to 6, later ones covering earlier ones where their curves meet, and
  // the sum, in the colours the terms have at the start.
  std::array<Colour, kTermCount + 1> colours{};
  for (int k = 1; k <= kTermCount; ++k) colours[static_cast<std::size_t>(k - 1)] = p.Term(k).Colour(c);
  colours[kTermCount] = sumColour;
  std::array<float, kTermCount + 1> amplitudes{};
  std::array<bool, kTermCount + 1> fits{};
  const SampleSines& sines = SampleSines::Get();
  const Painter::CurvePoints points = g.curvePoints();
  alignas(32) BlockRows<kTermCount + 1> values{};
  alignas(32) BlockRows<kTermCount + 1> rows;
  SweepSampleBlocks(
      d,
      [&] {
        for (int k = 1; k <= kTermCount; ++k) {
          const auto index = static_cast<std::size_t>(k);
          const TermSines& unit = *curves.sines[index];
          fits[index] = SinesFit(unit, p.Term(k), CurveShape::Sine, kSynthesisStepDegrees) &&
                        unit.values.size() >= static_cast<std::size_t>(kSampleCount);
          amplitudes[index] = p.Term(k).amplitude;
        }
      },
      [&](int i, int count) {
        alignas(32) std::array<float, kSeriesBlock> sum{};
        for (int k = 1; k <= kTermCount; ++k) {
          const auto index = static_cast<std::size_t>(k);
          std::array<float, kSeriesBlock>& value = values[index];
          if (fits[index] && count == kSeriesBlock) {
            // A whole block in one loop of fixed length, which the compiler does several
            // samples at a time.
            const float* unit = curves.sines[index]->values.data() + i;
            const float amplitude = amplitudes[index];
            for (int j = 0; j < kSeriesBlock; ++j) {
              const float v = amplitude * unit[j];
              sum[j] += v;
              rows[index - 1][j] = topic::kUpperZeroLine - v;
            }
            continue;
          }
          if (fits[index]) {
            const float* unit = curves.sines[index]->values.data() + i;
            const float amplitude = amplitudes[index];
            for (int j = 0; j < count; ++j) value[j] = amplitude * unit[j];
          } else {
            for (int j = 0; j < count; ++j) value[j] = TermValue(CurveShape::Sine, p.Term(k), sines.Times()[i + j]);
          }
          for (int j = 0; j < kSeriesBlock; ++j) {
            sum[j] += value[j];
            rows[index - 1][j] = topic::kUpperZeroLine - value[j];
          }
        }
        for (int j = 0; j < kSeriesBlock; ++j) rows[kTermCount][j] = topic::kLowerZeroLine - sum[j];
        SetBlockPoints(points, sines.Columns() + i, count, rows, colours.data(),
                       std::integral_constant<int, kTermCount + 1>{});
      });
  g.SetColours(c.ink14);
  // The caption's cells depend on nothing but their ink (the texts are the program's for
  // its life): printed once, then replayed, with the cursor where printing leaves it.
  PrintedPart& printed = p.synthesisCaption;
  if (printed.ink == c.ink14) {
    g.Replay(printed.drawing);
    g.MoveCursor(printed.cursorRow, printed.cursorColumn);
  } else {
    printed.drawing = g.Record([&] {
      const auto& caption = p.texts.synthesisSumCaption;
      for (std::size_t i = 0; i < caption.size(); ++i) {
        g.PrintAt(25 + static_cast<int>(i), 59, caption[i], i + 1 < caption.size());
      }
    });
    printed.ink = c.ink14;
    printed.cursorRow = g.cursorRow;
    printed.cursorColumn = g.cursorColumn;
  }
  g.SetColours(c.ink15);
}

}  // namespace fourierlab
