#include "platform/loop_voice.h"

#include <algorithm>
#include <cmath>

namespace fourierlab {
namespace {

// Changes closer together than a crossfade fade over one another; more than this many at
// once are not heard apart, and the limit bounds the work of one sample.
constexpr std::size_t kMostLoops = 4;

}  // namespace

LoopVoice::LoopVoice(int crossfadeSamples) : crossfadeSamples_(std::max(crossfadeSamples, 1)) {}

void LoopVoice::Change(std::int64_t startSample, std::vector<float> period) {
  for (float& sample : period) sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
  if (!loops_.empty()) startSample = std::max(startSample, loops_.back().start);
  if (!loops_.empty() && loops_.back().start == startSample) {
    loops_.back().period = std::move(period);
    return;
  }
  loops_.push_back({startSample, std::move(period)});
  // Too many changes at once: the newest takes the place of the one before it, so the
  // sound goes on from the older curve and nothing that is still to be played falls silent.
  if (loops_.size() > kMostLoops) loops_.erase(loops_.end() - 2);
}

float LoopVoice::PeriodAt(const Loop& loop, std::int64_t sample) const {
  if (loop.period.empty()) return 0;
  const auto length = static_cast<std::int64_t>(loop.period.size());
  return loop.period[static_cast<std::size_t>(((sample % length) + length) % length)];
}

// The value of loop `index` at `sample`, with the crossfade from the loops before it.
float LoopVoice::ValueAt(std::size_t index, std::int64_t sample) const {
  const Loop& loop = loops_[index];
  const std::int64_t into = sample - loop.start;
  const float own = PeriodAt(loop, sample);
  if (into >= crossfadeSamples_) return own;
  const float before = index == 0 ? 0.0f : ValueAt(index - 1, sample);
  // Equal gains at every step: a curve that does not change sounds on unchanged.
  const float weight = static_cast<float>(into + 1) / static_cast<float>(crossfadeSamples_ + 1);
  return before + (own - before) * weight;
}

void LoopVoice::MixInto(float* out, std::int64_t firstSample, int frames) {
  if (frames <= 0 || loops_.empty()) return;
  std::size_t current = 0;
  for (int i = 0; i < frames; ++i) {
    const std::int64_t sample = firstSample + i;
    while (current + 1 < loops_.size() && loops_[current + 1].start <= sample) ++current;
    if (sample < loops_[current].start) continue;  // before the first change: silence
    out[i] += ValueAt(current, sample);
  }
  // A loop whose successor has fully faded in can no longer sound.
  const std::int64_t end = firstSample + frames;
  while (loops_.size() > 1 && loops_[1].start + crossfadeSamples_ <= end) loops_.pop_front();
}

bool LoopVoice::SilentFrom(std::int64_t sample) const {
  return loops_.empty() || (loops_.back().period.empty() && loops_.back().start + crossfadeSamples_ <= sample);
}

}  // namespace fourierlab
