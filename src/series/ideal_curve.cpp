#include "series/ideal_curve.h"

#include <cmath>
#include <numbers>

#include "display/display.h"
#include "series/series_model.h"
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

void DrawIdealCurve(Program& p, int item) {
  Display& d = p.display;
  const int colour = p.colours.idealCurve;
  const double uo = p.baseAmplitude;
  SweepSampleTimes(d, [&](float t) {
    const double y = std::nearbyint(340.0 - uo * IdealCurveValue(item, t));
    if (y >= kFirstErasedRow && y <= kLastErasedRow) d.SetPixel(SampleX(t), y, colour);
  });
}

}  // namespace fourierlab
