#pragma once
// The harmonics of one period of a curve: the mean and the amplitude and phase of orders
// 1 to 17 in the form u(t) = mean + sum of A·sin(k·ωt + φ), with phases in degrees.

#include <array>
#include <span>
#include <string>
#include <vector>

#include "display/listen.h"
#include "state/constants.h"

namespace fourierlab {

struct HarmonicRow {
  double amplitude = 0;     // in the curve's units; never negative
  double phaseDegrees = 0;  // -180 < φ <= 180; 0 where the amplitude is 0
};
// Index 0 is the mean (phase 0), 1 to 17 the harmonics.
using HarmonicTable = std::array<HarmonicRow, kHarmonicCount + 1>;

// The harmonics 0 to `highestOrder` of the periodic curve through `heights`: the points
// stand evenly over one period from t = 0, and the curve runs straight from each point to
// the next (and from the last back to the first). The coefficients are the exact ones of
// that polygon, so a square wave drawn with a point in the middle of each jump gives the
// textbook series up to the tiny rounding of the jump's two columns. Orders at or above
// half the number of points are 0: the points cannot tell them.
std::vector<HarmonicRow> AnalyseCurve(std::span<const float> heights, int highestOrder);
HarmonicTable AnalyseCurve(std::span<const float> heights);

// The table as a spreadsheet reads it: the header "order<TAB>amplitude<TAB>phase_deg",
// then one line per order 0 to 17 (order 0 the mean, phase 0), amplitudes with three
// decimals, phases in degrees with two.
std::string CoefficientTable(const HarmonicTable& table);

// The rows 1 to n as sine components for listening and for the sum.
std::vector<SignalComponent> HarmonicComponents(std::span<const HarmonicRow> rows);

// The sum mean + Σ A·sin(k·t + φ) of `table` at t degrees of the fundamental.
double HarmonicSum(const HarmonicTable& table, double tDegrees);

// How far the sum of harmonics 1 to 17 plus the mean is from the curve over one period:
// the root mean square of the difference in % of the curve's peak (its largest height
// either way), and the largest overshoot of the sum beyond the curve's highest or lowest
// height in % of the curve's height from lowest to highest. Both 0 for a flat curve.
struct CurveFit {
  double rmsDeviationPercent = 0;
  double overshootPercent = 0;
};
CurveFit CompareSumWithCurve(std::span<const float> heights, const HarmonicTable& table);

}  // namespace fourierlab
