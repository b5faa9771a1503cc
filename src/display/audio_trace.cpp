/*
 * Turns a sum of sine components into sound samples whose pitch follows the height of the curve.
 * TraceCurve filters the components, then evaluates their sum once for each output sample, maps
 * the height to a frequency with TracePitchHz and advances one oscillator by it. Clicks at zero
 * crossings are mixed in on top of the tone.
 */
#include "display/audio_trace.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace fourierlab {
namespace {

constexpr float kTraceLevel = 0.35f;
constexpr float kClickLevel = 0.25f;
constexpr double kClickSeconds = 0.004;
constexpr double kFadeSeconds = 0.010;
// As many components as the ear needs (listening keeps the same bound).
constexpr std::size_t kMostComponents = 64;

}  // namespace

double TracePitchHz(double value, double halfHeight) {
  // Written as a negation so that a NaN half height is caught too; the fallback is sqrt(220 * 880)
  // = 440 Hz, the pitch of the zero line.
  if (!(halfHeight > 0) || !std::isfinite(value)) return std::sqrt(kTraceLowestHz * kTraceHighestHz);
  const double share = std::clamp((value + halfHeight) / (2 * halfHeight), 0.0, 1.0);
  // At value 50 and half height 100 the share is 0.75, giving 220 * 4^0.75, about 622 Hz.
  return kTraceLowestHz * std::pow(kTraceHighestHz / kTraceLowestHz, share);
}

std::vector<float> TraceCurve(const std::vector<SignalComponent>& components, int sampleRate, double halfHeight) {
  if (sampleRate <= 0) return {};
  std::vector<SignalComponent> usable;
  for (const SignalComponent& c : components) {
    if (!std::isfinite(c.order) || !std::isfinite(c.amplitude) || !std::isfinite(c.phaseDegrees) || c.amplitude == 0)
      continue;
    usable.push_back(c);
    // Counted after the filter, so skipped components use up none of the bound.
    if (usable.size() == kMostComponents) break;
  }
  const auto count = static_cast<std::size_t>(kTraceSeconds * sampleRate);
  std::vector<float> samples(count, 0.0f);
  if (usable.empty()) return samples;

  const auto height = [&](double tDegrees) {
    double v = 0;
    for (const SignalComponent& c : usable)
      v += c.amplitude * std::sin((std::fmod(c.order, 1e6) * tDegrees + std::fmod(c.phaseDegrees, 360.0)) *
                                  std::numbers::pi / 180);
    return v;
  };
  const auto fade = static_cast<std::size_t>(kFadeSeconds * sampleRate);
  const auto clickLength = static_cast<std::size_t>(kClickSeconds * sampleRate);
  double phase = 0;
  double previous = height(0);
  std::size_t clickLeft = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const double t = 360.0 * kTracePeriods * static_cast<double>(i) / static_cast<double>(count);
    const double value = height(t);
    // Arriving at zero counts and leaving it does not, so heights -1, 0, 1 click once.
    if (i > 0 && ((previous < 0 && value >= 0) || (previous > 0 && value <= 0))) clickLeft = clickLength;
    previous = value;
    // Adding up the phase keeps the wave continuous while the pitch changes; computing it from
    // time and the current pitch would make it jump.
    phase += 2 * std::numbers::pi * TracePitchHz(value, halfHeight) / sampleRate;
    if (phase > 2 * std::numbers::pi) phase -= 2 * std::numbers::pi;
    double gain = kTraceLevel;
    // At 44100 samples a second the fade is 441 samples long and the first and last samples are
    // silent; a fade of 0 samples never reaches the division.
    if (i < fade) gain *= static_cast<double>(i) / static_cast<double>(fade);
    if (count - 1 - i < fade) gain *= static_cast<double>(count - 1 - i) / static_cast<double>(fade);
    double sample = gain * std::sin(phase);
    if (clickLeft > 0) {
      // A short decaying tick an octave above the highest pitch, soft beside the tone.
      const double age = static_cast<double>(clickLength - clickLeft) / sampleRate;
      // The tick starts at sine 0, so it sets in without a step, and its 1 ms decay leaves about
      // 2% after 4 ms.
      sample += kClickLevel * std::exp(-age / (kClickSeconds / 4)) * std::sin(2 * std::numbers::pi * 1760 * age);
      --clickLeft;
    }
    samples[i] = static_cast<float>(std::clamp(sample, -1.0, 1.0));
  }
  return samples;
}

}  // namespace fourierlab
