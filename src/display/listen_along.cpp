#include "display/listen_along.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "display/display.h"

namespace fourierlab {
namespace {

// As for Alt+H: a curve's inaudible components are dropped, and few are enough.
constexpr double kInaudibleRatio = 1e-6;
constexpr std::size_t kMostComponents = 64;

bool SameSignal(const std::vector<SignalComponent>& a, const std::vector<SignalComponent>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SignalComponent& x, const SignalComponent& y) {
    return x.order == y.order && x.amplitude == y.amplitude && x.phaseDegrees == y.phaseDegrees;
  });
}

}  // namespace

std::vector<float> SynthesizeLoopPeriod(const std::vector<SignalComponent>& components, int sampleRate, float peak) {
  if (sampleRate <= 0 || sampleRate > 1000000) return {};
  const auto count = static_cast<std::size_t>(std::lround(kLoopPeriodSeconds * sampleRate));
  const double nyquistHz = sampleRate / 2.0;
  double loudest = 0;
  for (const SignalComponent& c : components)
    if (std::isfinite(c.amplitude) && std::isfinite(c.order)) loudest = std::max(loudest, std::fabs(c.amplitude));

  std::vector<double> sum(count, 0.0);
  std::size_t used = 0;
  for (const SignalComponent& c : components) {
    if (!std::isfinite(c.order) || !std::isfinite(c.amplitude) || !std::isfinite(c.phaseDegrees)) continue;
    // Whole cycles in the period, so the period joins its next repetition seamlessly.
    const double cycles = std::round(std::fabs(c.order) * kListenFundamentalHz * kLoopPeriodSeconds);
    const double frequencyHz = cycles / kLoopPeriodSeconds;
    if (cycles <= 0 || frequencyHz >= nyquistHz || std::fabs(c.amplitude) <= loudest * kInaudibleRatio) continue;
    double amplitude = c.amplitude;
    double phase = std::fmod(c.phaseDegrees, 360.0) * std::numbers::pi / 180;
    if (c.order < 0) {  // sin(-x + p) = -sin(x - p)
      amplitude = -amplitude;
      phase = -phase;
    }
    // A rotating phasor, set to the exact angle every 1024 samples so that the end of the
    // period meets its start without a step.
    const double radiansPerSample = 2 * std::numbers::pi * cycles / static_cast<double>(count);
    const double stepRe = std::cos(radiansPerSample), stepIm = std::sin(radiansPerSample);
    double re = 1, im = 0;
    for (std::size_t i = 0; i < count; ++i) {
      if ((i & 1023) == 0) {
        const double angle = radiansPerSample * static_cast<double>(i) + phase;
        re = std::cos(angle);
        im = std::sin(angle);
      }
      sum[i] += amplitude * im;
      const double nextRe = re * stepRe - im * stepIm;
      im = re * stepIm + im * stepRe;
      re = nextRe;
    }
    if (++used == kMostComponents) break;
  }
  double curvePeak = 0;
  for (double v : sum) curvePeak = std::max(curvePeak, std::fabs(v));
  if (!(curvePeak > 0) || !std::isfinite(curvePeak)) return {};
  std::vector<float> period(count);
  for (std::size_t i = 0; i < count; ++i) period[i] = static_cast<float>(sum[i] / curvePeak * peak);
  return period;
}

void Display::ToggleContinuousListening() {
  if (listeningContinuously_) {
    StopContinuousListening();
    return;
  }
  // Where Alt+H has nothing to play (the menu), Alt+L has nothing to follow.
  if (lowerPlotSignal.empty()) return;
  listeningContinuously_ = true;
  FollowLowerPlot();
}

void Display::StopContinuousListening() {
  if (!listeningContinuously_) return;
  listeningContinuously_ = false;
  loopPlaying_ = false;
  loopSignal_.clear();
  platform_.PlayLoop(platform_.NowSeconds(), {});
}

void Display::FollowLowerPlot() {
  if (!listeningContinuously_) return;
  // Every pass reports its curve; only a changed one is made anew.
  if (loopPlaying_ && SameSignal(lowerPlotSignal, loopSignal_)) return;
  loopSignal_ = lowerPlotSignal;
  loopPlaying_ = true;
  platform_.PlayLoop(platform_.NowSeconds(), SynthesizeLoopPeriod(loopSignal_, platform_.OutputSampleRate()));
}

}  // namespace fourierlab
