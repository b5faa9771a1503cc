#include "screens/ideal_curve.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <cmath>
#include <numbers>

#include "display/display.h"
#include "display/font.h"
#include "display/number_format.h"
#include "screens/harmonic_sampling.h"
#include "screens/topic_geometry.h"
#include "state/program.h"

namespace fourierlab {

double IdealCurveValue(int item, double tDegrees) {
  constexpr double pi = std::numbers::pi;
  // The angle of the fundamental within its period, from 0 to just under 2π.
  double x = std::fmod(tDegrees, 360.0);
  if (x < 0) x += 360.0;
  x *= pi / 180;
  switch (item) {
    case 1:  // sin x + sin 3x / 3 + ... = π/4 on the first half period, -π/4 on the second
      if (x == 0 || x == pi) return 0;
      return x < pi ? pi / 4 : -pi / 4;
    case 2:  // sin x - sin 2x / 2 + ... = x / 2 for -π < x < π
      if (x == pi) return 0;
      return x < pi ? x / 2 : (x - 2 * pi) / 2;
    case 3:  // sin x + sin 2x / 2 + ... = (π - x) / 2 for 0 < x < 2π
      if (x == 0) return 0;
      return (pi - x) / 2;
    case 4:  // sin x - sin 3x / 9 + ... = π/4 times the triangle of slope 1 through 0
      if (x <= pi / 2) return pi / 4 * x;
      if (x <= 3 * pi / 2) return pi / 4 * (pi - x);
      return pi / 4 * (x - 2 * pi);
    default:
      return 0;
  }
}

namespace {

// The rows of the plot area that DrawSeriesPlots erases at the start of every pass.
constexpr double kFirstErasedRow = 17;
constexpr double kLastErasedRow = 462;

}  // namespace

IdealCurveFigures CompareWithIdeal(int item, double uo, const std::vector<SignalComponent>& sum) {
  // Every tenth of a degree, in the middle of each step: no sample falls on a jump, where
  // the sum and the ideal curve meet in the middle and the mean would miss the jump's
  // share, and peaks are found to a few thousandths of a percent.
  constexpr int kSamples = 3600;
  // The highest value of each waveform (for Uo = 1), the limit at its jump; the lowest is
  // its negative.
  constexpr double pi = std::numbers::pi;
  const double level = item == 1 ? pi / 4 : item == 2 || item == 3 ? pi / 2 : item == 4 ? pi * pi / 8 : 0;
  const double jump = 2 * level * std::fabs(uo);
  if (!(jump > 0)) return {0, 0};
  double squares = 0, highest = -INFINITY, lowest = INFINITY;
  for (int i = 0; i < kSamples; ++i) {
    const double t = 360.0 * (i + 0.5) / kSamples;
    const double ideal = uo * IdealCurveValue(item, t);
    double value = 0;
    for (const SignalComponent& c : sum)
      value += c.amplitude * std::sin((c.order * t + c.phaseDegrees) * pi / 180);
    squares += (value - ideal) * (value - ideal);
    highest = std::max(highest, value);
    lowest = std::min(lowest, value);
  }
  const double overshoot = std::max({highest - jump / 2, -jump / 2 - lowest, 0.0});
  return {100 * std::sqrt(squares / kSamples) / std::fabs(uo), 100 * overshoot / jump};
}

namespace {

// A figure with one decimal; in `short` form, 100 and more without it.
std::string Figure(double value, bool shortForm) { return FixedDecimals(value, shortForm && value >= 99.95 ? 0 : 1); }

std::string FiguresIn(const std::array<std::string_view, 3>& words, const IdealCurveFigures& figures,
                      bool shortForm) {
  return std::string(words[0]) + Figure(figures.rmsDeviationPercent, shortForm) + std::string(words[1]) +
         Figure(figures.overshootPercent, shortForm) + std::string(words[2]);
}

void EraseFiguresCell(Program& p) {
  p.painter.FillBox({topic::kFiguresCellLeft, topic::kEditBarTop, topic::kFiguresCellRight, topic::kEditBarBottom}, p.colours.paper7);
}

}  // namespace

std::string IdealCurveCaption(const Catalogue& texts, const IdealCurveFigures& figures) {
  return FiguresIn(texts.idealCurveFigures, figures, false);
}

std::string IdealCurveBandLine(const Catalogue& texts, const IdealCurveFigures& figures) {
  return FiguresIn(texts.idealCurveBand, figures, true);
}

void DrawIdealCurveWithFigures(Program& p, int item) {
  DrawIdealCurve(p, item);
  const IdealCurveFigures figures = CompareWithIdeal(item, p.baseAmplitude, p.display.lowerPlotSignal);
  // On the picture, where the class looks (a full screen has no title), and beside it.
  p.painter.DrawText({topic::kFiguresTextX, topic::kFiguresTextY}, SmallFont, p.colours.special4, IdealCurveBandLine(p.texts, figures), 0);
  p.idealCurveFiguresDrawn = true;
  p.display.SetCaption(IdealCurveCaption(p.texts, figures));
}

void EraseIdealCurveFigures(Program& p) {
  if (!p.idealCurveFiguresDrawn && !p.display.idealCurveShown()) return;
  EraseFiguresCell(p);
  p.idealCurveFiguresDrawn = false;
}

void DrawIdealCurve(Program& p, int item) {
  Display& d = p.display;
  Painter& g = p.painter;
  const Colour colour = p.colours.idealCurve;
  const double uo = p.baseAmplitude;
  SweepSampleTimes(d, [&](float t) {
    const double y = std::nearbyint(topic::kLowerPlot.zeroY - uo * IdealCurveValue(item, t));
    if (y >= kFirstErasedRow && y <= kLastErasedRow) g.SetPixel({SampleX(t), y}, colour);
  });
}

}  // namespace fourierlab
