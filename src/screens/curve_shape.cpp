#include "screens/curve_shape.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fourierlab {
namespace {

// Samples of one period: fine enough that the ripples of the 17th harmonic (34 extrema a
// period) and the steep edges of a partial sum are resolved.
constexpr int kSamples = 3600;
// A curve whose peak-to-peak height is below this is flat (a hundredth of a pixel).
constexpr double kFlatHeight = 0.01;
// A top is flat when the curve stays within this share of its height below its maximum
// for at least kFlatTopShare of the period: a square wave's partial sums do (about 40 %),
// a sine (25 %) and a triangle (15 %) do not.
constexpr double kFlatTopDepth = 0.15;
constexpr double kFlatTopShare = 0.30;
// A jump is a stretch steeper than this many heights per radian: a sine reaches 0.5, a
// triangle 0.32, the partial sums of the square wave and the sawtooth 3 and more.
constexpr double kJumpSlope = 2.0;
// Ripples smaller than this share of the height are not counted.
constexpr double kRippleDepth = 0.002;

double Wrap(double degrees) {
  const double d = std::fmod(degrees, 360.0);
  return d < 0 ? d + 360 : d;
}

}  // namespace

CurveShape ShapeOf(const std::vector<SignalComponent>& components) {
  std::vector<SignalComponent> usable;
  for (const SignalComponent& c : components)
    if (std::isfinite(c.order) && std::isfinite(c.amplitude) && std::isfinite(c.phaseDegrees) && c.amplitude != 0)
      usable.push_back(c);

  // Each component by a rotating phasor: one complex multiply a sample instead of a sine,
  // since the page works this out after every key.
  std::vector<double> u(kSamples, 0.0);
  for (const SignalComponent& c : usable) {
    const double phase = std::fmod(c.phaseDegrees, 360.0) * std::numbers::pi / 180;
    const double step = 2 * std::numbers::pi * std::fmod(c.order, 1e6) / kSamples;
    double re = std::cos(phase), im = std::sin(phase);
    const double stepRe = std::cos(step), stepIm = std::sin(step);
    for (int i = 0; i < kSamples; ++i) {
      u[static_cast<std::size_t>(i)] += c.amplitude * im;
      const double nextRe = re * stepRe - im * stepIm;
      im = re * stepIm + im * stepRe;
      re = nextRe;
    }
  }
  CurveShape shape;
  double sum = 0;
  shape.highest = -INFINITY;
  shape.lowest = INFINITY;
  for (double v : u) {
    sum += v;
    shape.highest = std::max(shape.highest, v);
    shape.lowest = std::min(shape.lowest, v);
  }
  shape.mean = sum / kSamples;
  const double height = shape.highest - shape.lowest;
  if (!std::isfinite(height) || height < kFlatHeight) {
    shape.highest = shape.lowest = std::isfinite(shape.mean) ? shape.mean : 0;
    shape.mean = shape.highest;
    return shape;
  }
  shape.flat = false;

  int nearTop = 0;
  for (double v : u)
    if (v >= shape.highest - kFlatTopDepth * height) ++nearTop;
  shape.flatTops = nearTop >= kFlatTopShare * kSamples;

  // Maxima of the first half period that stand out of their neighbourhood.
  const auto at = [&](int i) { return u[static_cast<std::size_t>(((i % kSamples) + kSamples) % kSamples)]; };
  // Every turn of the curve over the whole period, then the maxima of the first half
  // period that rise above both neighbouring minima by more than kRippleDepth.
  struct Turn {
    int at;
    bool maximum;
  };
  std::vector<Turn> turns;
  for (int i = 0; i < kSamples; ++i) {
    if (at(i) > at(i - 1) && at(i) >= at(i + 1)) turns.push_back({i, true});
    if (at(i) < at(i - 1) && at(i) <= at(i + 1)) turns.push_back({i, false});
  }
  int maxima = 0;
  const auto count = static_cast<int>(turns.size());
  for (int k = 0; k < count; ++k) {
    const Turn& turn = turns[static_cast<std::size_t>(k)];
    if (!turn.maximum || turn.at >= kSamples / 2) continue;
    const Turn& before = turns[static_cast<std::size_t>((k + count - 1) % count)];
    const Turn& after = turns[static_cast<std::size_t>((k + 1) % count)];
    if (at(turn.at) - std::max(at(before.at), at(after.at)) > kRippleDepth * height) ++maxima;
  }
  shape.ripplesPerHalfPeriod = maxima;

  // Jumps: runs of samples steeper than kJumpSlope, each placed at its steepest sample.
  const double step = 2 * std::numbers::pi / kSamples;
  const auto slope = [&](int i) { return (at(i + 1) - at(i - 1)) / (2 * step) / height; };
  int start = 0;
  while (start < kSamples && std::fabs(slope(start)) > kJumpSlope) ++start;  // begin outside a jump
  for (int k = 0; k < kSamples; ++k) {
    const int i = start + k;
    if (std::fabs(slope(i)) <= kJumpSlope) continue;
    int steepest = i, end = i;
    while (end - start < kSamples && std::fabs(slope(end)) > kJumpSlope) {
      if (std::fabs(slope(end)) > std::fabs(slope(steepest))) steepest = end;
      ++end;
    }
    shape.jumps.push_back({Wrap(360.0 * steepest / kSamples), slope(steepest) > 0});
    k = end - start;
  }
  std::sort(shape.jumps.begin(), shape.jumps.end(),
            [](const CurveJump& a, const CurveJump& b) { return a.atDegrees < b.atDegrees; });

  double mirror = 0;
  for (int i = 0; i < kSamples / 2; ++i) mirror = std::max(mirror, std::fabs(at(i) + at(i + kSamples / 2)));
  shape.halfWaveSymmetric = mirror < 0.01 * height;
  return shape;
}

}  // namespace fourierlab
