#include "display/listen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "display/display.h"


namespace fourierlab {
namespace {

constexpr double kFadeSeconds = 0.010;
// Components quieter than this fraction of the loudest one are dropped: they cannot be
// heard, and the cut keeps a curve with wildly different amplitudes from costing much.
constexpr double kInaudibleRatio = 1e-6;
// A fuzzed or typed curve can have any number of components; the ear needs few.
constexpr std::size_t kMostComponents = 64;

}  // namespace

std::vector<float> SynthesizeCurve(const std::vector<SignalComponent>& components, int sampleRate, double seconds,
                                   float peak) {
  if (sampleRate <= 0 || !(seconds > 0)) return {};
  const auto count = static_cast<std::size_t>(std::min(seconds, 10.0) * sampleRate);
  std::vector<float> samples(count, 0.0f);
  const double nyquistHz = sampleRate / 2.0;

  // A negative order is the same sine mirrored; order 0 is a constant, which is silent.
  struct Partial {
    double radiansPerSample;
    double amplitude;
    double phase;
  };
  std::vector<Partial> partials;
  double loudest = 0;
  for (const SignalComponent& c : components)
    if (std::isfinite(c.amplitude) && std::isfinite(c.order)) loudest = std::max(loudest, std::fabs(c.amplitude));
  for (const SignalComponent& c : components) {
    if (!std::isfinite(c.order) || !std::isfinite(c.amplitude) || !std::isfinite(c.phaseDegrees)) continue;
    const double frequencyHz = std::fabs(c.order) * kListenFundamentalHz;
    if (frequencyHz <= 0 || frequencyHz >= nyquistHz || std::fabs(c.amplitude) <= loudest * kInaudibleRatio) continue;
    double amplitude = c.amplitude;
    double phase = std::fmod(c.phaseDegrees, 360.0) * std::numbers::pi / 180;
    if (c.order < 0) {  // sin(-x + p) = -sin(x - p)
      amplitude = -amplitude;
      phase = -phase;
    }
    partials.push_back({2 * std::numbers::pi * frequencyHz / sampleRate, amplitude, phase});
    if (partials.size() == kMostComponents) break;
  }
  if (partials.empty()) return samples;

  // Each partial by a rotating phasor: one complex multiply per sample instead of a sine.
  std::vector<double> sum(count, 0.0);
  for (const Partial& p : partials) {
    double re = std::cos(p.phase), im = std::sin(p.phase);
    const double stepRe = std::cos(p.radiansPerSample), stepIm = std::sin(p.radiansPerSample);
    for (std::size_t i = 0; i < count; ++i) {
      sum[i] += p.amplitude * im;
      const double nextRe = re * stepRe - im * stepIm;
      im = re * stepIm + im * stepRe;
      re = nextRe;
      if ((i & 1023) == 1023) {  // keep the phasor on the unit circle
        const double length = std::hypot(re, im);
        re /= length;
        im /= length;
      }
    }
  }
  double curvePeak = 0;
  for (double v : sum) curvePeak = std::max(curvePeak, std::fabs(v));
  if (!(curvePeak > 0) || !std::isfinite(curvePeak)) return samples;
  // Each sample is divided by the peak before it is scaled: peak / curvePeak alone
  // overflows to infinity for a curve of tiny amplitudes, and the fade then makes NaN.
  const auto fade = static_cast<std::size_t>(kFadeSeconds * sampleRate);
  for (std::size_t i = 0; i < count; ++i) {
    double gain = peak;
    if (i < fade) gain *= static_cast<double>(i) / static_cast<double>(fade);
    if (count - 1 - i < fade) gain *= static_cast<double>(count - 1 - i) / static_cast<double>(fade);
    samples[i] = static_cast<float>(sum[i] / curvePeak * gain);
  }
  return samples;
}

void Display::SetLowerPlotSignal(std::vector<SignalComponent> components) {
  lowerPlotSignal = std::move(components);
  FollowLowerPlot();
}

void Display::SetLowerPlotProduct(const std::vector<SignalComponent>& first, const std::vector<SignalComponent>& second) {
  // sin a * sin b = (cos(a - b) - cos(a + b)) / 2, and cos x = sin(x + 90 degrees).
  std::vector<SignalComponent> product;
  for (const SignalComponent& a : first)
    for (const SignalComponent& b : second) {
      const double amplitude = a.amplitude * b.amplitude / 2;
      product.push_back({a.order - b.order, amplitude, a.phaseDegrees - b.phaseDegrees + 90});
      product.push_back({a.order + b.order, -amplitude, a.phaseDegrees + b.phaseDegrees + 90});
    }
  lowerPlotSignal = std::move(product);
  FollowLowerPlot();
}

void Display::SetHeardSignal(std::vector<SignalComponent> components) { heardSignal_ = std::move(components); }

void Display::PlaySignal(const std::vector<SignalComponent>& components) {
  if (components.empty()) return;
  platform_.PlaySamples(platform_.NowSeconds(), SynthesizeCurve(components, platform_.OutputSampleRate()));
}

void Display::Listen() {
  const std::vector<SignalComponent>& signal = heardSignal_.empty() ? lowerPlotSignal : heardSignal_;
  if (signal.empty()) return;  // silence cuts nothing, as before
  listenSignal_ = signal;
  listenAt_ = platform_.NowSeconds();
  listenPending_ = true;
}

void Display::PlayPendingListen() {
  if (!listenPending_) return;
  listenPending_ = false;
  PlaySignal(listenSignal_);
}

}  // namespace fourierlab
