#include "drawing/harmonic_analysis.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "display/number_format.h"
#include "state/drawn_curve.h"

namespace fourierlab {
namespace {

constexpr double kDegreesPerRadian = 180 / std::numbers::pi;

// A coefficient this small against the curve's size is rounding, not a harmonic: its
// phase would be noise.
constexpr double kZeroRatio = 1e-9;

// The largest height either way, at least 1 so a flat curve has a scale too.
double Scale(std::span<const float> heights) {
  double scale = 1;
  for (float h : heights)
    if (std::isfinite(h)) scale = std::max(scale, std::fabs(static_cast<double>(h)));
  return scale;
}

double Height(std::span<const float> heights, std::size_t i) {
  const double h = heights[i];
  return std::isfinite(h) ? h : 0.0;
}

// The polygon through the points at a position measured in points (0 to N).
double PolygonAt(std::span<const float> heights, double position) {
  const std::size_t n = heights.size();
  const double whole = std::floor(position);
  const double part = position - whole;
  const auto i = static_cast<std::size_t>(whole) % n;
  return Height(heights, i) * (1 - part) + Height(heights, (i + 1) % n) * part;
}

// cos and sin of 2π·m/n for m = 0 to n - 1: every angle the analysis of n points needs,
// since k·i is taken modulo n. The drawing screen's 240 points have theirs made once, so
// a pass works out no sines at all; other counts make their own.
struct UnitCircle {
  std::vector<double> cosines;
  std::vector<double> sines;
};
UnitCircle MakeUnitCircle(std::size_t n) {
  UnitCircle circle{std::vector<double>(n), std::vector<double>(n)};
  for (std::size_t m = 0; m < n; ++m) {
    const double angle = 2 * std::numbers::pi * static_cast<double>(m) / static_cast<double>(n);
    circle.cosines[m] = std::cos(angle);
    circle.sines[m] = std::sin(angle);
  }
  return circle;
}

}  // namespace

std::vector<HarmonicRow> AnalyseCurve(std::span<const float> heights, int highestOrder) {
  std::vector<HarmonicRow> rows(static_cast<std::size_t>(std::max(highestOrder, 0)) + 1);
  const std::size_t n = heights.size();
  if (n == 0) return rows;
  const double threshold = kZeroRatio * Scale(heights);
  static const UnitCircle kCurveCircle = MakeUnitCircle(kCurvePoints);
  const UnitCircle own = n == kCurvePoints ? UnitCircle{} : MakeUnitCircle(n);
  const UnitCircle& circle = n == kCurvePoints ? kCurveCircle : own;
  // The heights once, as the sums below read them again for every order.
  std::vector<double> h(n);
  for (std::size_t i = 0; i < n; ++i) h[i] = Height(heights, i);
  double mean = 0;
  for (std::size_t i = 0; i < n; ++i) mean += h[i];
  mean /= static_cast<double>(n);
  rows[0].amplitude = std::fabs(mean) < threshold ? 0 : mean;
  for (std::size_t k = 1; k < rows.size(); ++k) {
    if (2 * k >= n) break;
    double a = 0;  // cosine part
    double b = 0;  // sine part
    // The angle of k·i taken modulo n, so that it stays exact for high orders.
    std::size_t m = 0;
    const double* cosines = circle.cosines.data();
    const double* sines = circle.sines.data();
    for (std::size_t i = 0; i < n; ++i) {
      a += h[i] * cosines[m];
      b += h[i] * sines[m];
      m += k;
      if (m >= n) m -= n;
    }
    // The points' sum gives the coefficients of the point samples; the straight pieces
    // between them weigh order k by the transform of a triangle, sinc² of π·k/n.
    const double x = std::numbers::pi * static_cast<double>(k) / static_cast<double>(n);
    const double weight = std::pow(std::sin(x) / x, 2) * 2 / static_cast<double>(n);
    a *= weight;
    b *= weight;
    const double amplitude = std::hypot(a, b);
    if (!(amplitude >= threshold)) continue;
    // A·sin(kt + φ) = A·sin φ·cos kt + A·cos φ·sin kt.
    double phase = std::atan2(a, b) * kDegreesPerRadian;
    if (phase <= -180) phase += 360;
    rows[k] = {amplitude, phase};
  }
  return rows;
}

HarmonicTable AnalyseCurve(std::span<const float> heights) {
  const std::vector<HarmonicRow> rows = AnalyseCurve(heights, kHarmonicCount);
  HarmonicTable table{};
  std::copy(rows.begin(), rows.end(), table.begin());
  return table;
}

std::string CoefficientTable(const HarmonicTable& table) {
  std::string text = "order\tamplitude\tphase_deg\n";
  for (std::size_t k = 0; k < table.size(); ++k) {
    // An amplitude that the table shows as 0 has no phase worth a figure.
    const bool shown = std::isfinite(table[k].amplitude) && std::fabs(table[k].amplitude) >= 0.0005;
    const double amplitude = shown ? table[k].amplitude : 0;
    const double phase = shown && std::isfinite(table[k].phaseDegrees) ? table[k].phaseDegrees : 0;
    // printf's "%zu\t%.3f\t%.2f\n"; a phase that rounds to 0 is 0, not -0.00.
    text += std::to_string(k);
    text += '\t';
    text += FixedDecimals(amplitude, 3);
    text += '\t';
    text += FixedDecimals(std::fabs(phase) < 0.005 ? 0.0 : phase, 2);
    text += '\n';
  }
  return text;
}

std::vector<SignalComponent> HarmonicComponents(std::span<const HarmonicRow> rows) {
  std::vector<SignalComponent> components;
  for (std::size_t k = 1; k < rows.size(); ++k)
    components.push_back({static_cast<double>(k), rows[k].amplitude, rows[k].phaseDegrees});
  return components;
}

double HarmonicSum(const HarmonicTable& table, double tDegrees) {
  double sum = table[0].amplitude;
  for (std::size_t k = 1; k < table.size(); ++k) {
    sum += table[k].amplitude * std::sin((static_cast<double>(k) * tDegrees + table[k].phaseDegrees) / kDegreesPerRadian);
  }
  return sum;
}

CurveFit CompareSumWithCurve(std::span<const float> heights, const HarmonicTable& table) {
  const std::size_t n = heights.size();
  if (n == 0) return {};
  double lowest = Height(heights, 0);
  double highest = lowest;
  for (std::size_t i = 0; i < n; ++i) {
    lowest = std::min(lowest, Height(heights, i));
    highest = std::max(highest, Height(heights, i));
  }
  // Four looks between two points: the sum's wiggles between the columns count too.
  constexpr int kLooks = 4;
  double squares = 0;
  double sumLowest = highest;
  double sumHighest = lowest;
  const std::size_t looks = n * kLooks;
  for (std::size_t j = 0; j < looks; ++j) {
    const double position = static_cast<double>(j) / kLooks;
    const double sum = HarmonicSum(table, 360 * position / static_cast<double>(n));
    const double difference = sum - PolygonAt(heights, position);
    squares += difference * difference;
    sumLowest = std::min(sumLowest, sum);
    sumHighest = std::max(sumHighest, sum);
  }
  const double peak = std::max(std::fabs(lowest), std::fabs(highest));
  const double height = highest - lowest;
  if (!(peak > 0) || !(height > 0)) return {};
  const double overshoot = std::max({0.0, sumHighest - highest, lowest - sumLowest});
  return {100 * std::sqrt(squares / static_cast<double>(looks)) / peak, 100 * overshoot / height};
}

}  // namespace fourierlab
