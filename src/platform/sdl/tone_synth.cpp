/*
 * Mixes square-wave tones, one clip and a loop into 16-bit mono blocks. The scheduling calls turn
 * clock seconds into absolute sample numbers through an anchor, one time paired with one sample,
 * and Render plays what falls into its block and then renews the anchor. renderedEnd_ is the first
 * sample not yet rendered; nothing is placed before it, so a late start is moved up rather than
 * cut short. mutex_ guards this state between the program's thread and the audio thread.
 */
#include "platform/sdl/tone_synth.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace fourierlab {
namespace {

// Tones are scheduled at most this far ahead or behind; anything beyond is a mistake
// that must not overflow the sample counters.
constexpr double kLongestReachSeconds = 1e6;

}  // namespace

// The rate is at least 1 because Render divides by it. It is declared before loop_, so it is
// already set when the crossfade length is worked out from it.
ToneSynth::ToneSynth(int sampleRateHz)
    : sampleRateHz_(std::max(sampleRateHz, 1)),
      loop_(static_cast<int>(std::lround(kLoopCrossfadeSeconds * sampleRateHz_))) {}

// With the anchor at 2.0 s and sample 88200, 2.5 s at 44100 Hz gives 88200 + 22050 = 110250.
std::int64_t ToneSynth::SampleAt(double seconds) const {
  const double offset = std::clamp(seconds - anchorSeconds_, -kLongestReachSeconds, kLongestReachSeconds);
  return anchorSample_ + std::llround(offset * sampleRateHz_);
}

void ToneSynth::Schedule(Voice voice, int frequencyHz, double startSeconds, double durationSeconds, double nowSeconds) {
  if (!std::isfinite(startSeconds) || !std::isfinite(durationSeconds) || !std::isfinite(nowSeconds)) return;
  if (frequencyHz <= 0 || durationSeconds < 0) return;
  durationSeconds = std::min(durationSeconds, kLongestReachSeconds);
  const std::lock_guard<std::mutex> lock(mutex_);
  Anchor(nowSeconds);
  SequenceEnd& last = lastEnds_[voice == Voice::Program ? 0 : 1];
  // A start within a microsecond of the voice's last end takes over that end's sample number, so
  // neither rounding nor an anchor moved in between can open a gap. The initial -1 means the voice
  // has no tone yet.
  const bool followsLast = last.seconds >= 0 && std::abs(startSeconds - last.seconds) < 1e-6;
  const std::int64_t start = std::max(followsLast ? last.sample : SampleAt(startSeconds), renderedEnd_);
  const std::int64_t length = std::llround(durationSeconds * sampleRateHz_);
  // Kept even when the tone is empty or the list is full, so the tones that follow hold their
  // places.
  last = {startSeconds + durationSeconds, start + length};
  if (length > 0 && tones_.size() < kMaxTones) tones_.push_back({start, start + length, frequencyHz});
}

void ToneSynth::Anchor(double nowSeconds) {
  // Only the first call sets the anchor here; afterwards Render moves it.
  if (anchored_) return;
  anchorSeconds_ = nowSeconds;
  anchorSample_ = renderedEnd_;
  anchored_ = true;
}

void ToneSynth::PlayClip(double startSeconds, std::vector<float> samples, double nowSeconds) {
  if (!std::isfinite(startSeconds) || !std::isfinite(nowSeconds)) return;
  // Done before locking, so a long clip does not hold up the audio thread.
  for (float& sample : samples) sample = std::isfinite(sample) ? std::clamp(sample, -1.0f, 1.0f) : 0.0f;
  const std::lock_guard<std::mutex> lock(mutex_);
  Anchor(nowSeconds);
  clip_ = std::move(samples);
  clipStartSample_ = std::max(SampleAt(startSeconds), renderedEnd_);
}

void ToneSynth::PlayLoop(double startSeconds, std::vector<float> period, double nowSeconds) {
  if (!std::isfinite(startSeconds) || !std::isfinite(nowSeconds)) return;
  const std::lock_guard<std::mutex> lock(mutex_);
  Anchor(nowSeconds);
  loop_.Change(std::max(SampleAt(startSeconds), renderedEnd_), std::move(period));
}

void ToneSynth::Render(std::int16_t* samples, int frames, double nowSeconds) {
  if (frames <= 0) return;
  std::fill(samples, samples + frames, std::int16_t{0});
  const std::lock_guard<std::mutex> lock(mutex_);
  const std::int64_t begin = renderedEnd_;
  const std::int64_t end = begin + frames;
  for (const Tone& tone : tones_) {
    const std::int64_t from = std::max(begin, tone.startSample);
    const std::int64_t to = std::min(end, tone.endSample);
    for (std::int64_t s = from; s < to; ++s) {
      // At 1000 Hz and 44100 samples a second, age 22 gives 44000 / 44100 = 0, high, and age 23
      // gives 46000 / 44100 = 1, low.
      const std::int64_t age = s - tone.startSample;
      // Half periods counted exactly in integers: even ones high, odd ones low.
      const bool high = (age * tone.frequencyHz * 2 / sampleRateHz_) % 2 == 0;
      // The smallest of the distance from the start, the distance to the end and 32: the first
      // sample has 8000 * 1 / 32 = 250.
      const std::int64_t ramp = std::min({age + 1, tone.endSample - s, std::int64_t{kRampSamples}});
      const std::int64_t value = (high ? kLevel : -kLevel) * ramp / kRampSamples;
      auto& out = samples[s - begin];
      // Four tones at full level reach 32000; a fifth is held at 32767 instead of wrapping round.
      out = static_cast<std::int16_t>(std::clamp<std::int64_t>(out + value, -32767, 32767));
    }
  }
  const std::int64_t clipEnd = clipStartSample_ + static_cast<std::int64_t>(clip_.size());
  for (std::int64_t s = std::max(begin, clipStartSample_); s < std::min(end, clipEnd); ++s) {
    auto& out = samples[s - begin];
    const auto value = static_cast<std::int64_t>(std::lround(32767.0f * clip_[static_cast<std::size_t>(s - clipStartSample_)]));
    out = static_cast<std::int16_t>(std::clamp<std::int64_t>(out + value, -32767, 32767));
  }
  if (clipEnd <= end) clip_.clear();
  if (!loop_.SilentFrom(begin)) {
    loopBlock_.assign(static_cast<std::size_t>(frames), 0.0f);
    loop_.MixInto(loopBlock_.data(), begin, frames);
    for (int i = 0; i < frames; ++i) {
      const auto value = static_cast<std::int64_t>(std::lround(32767.0f * loopBlock_[static_cast<std::size_t>(i)]));
      samples[i] = static_cast<std::int16_t>(std::clamp<std::int64_t>(samples[i] + value, -32767, 32767));
    }
  }
  const bool hadTones = !tones_.empty();
  std::erase_if(tones_, [end](const Tone& tone) { return tone.endSample <= end; });
  if (hadTones && tones_.empty()) quiet_.notify_all();
  renderedEnd_ = end;
  // Renewed with each block, so the sound card's rate and the clock cannot drift apart over time.
  if (std::isfinite(nowSeconds)) {
    anchorSeconds_ = nowSeconds;
    anchorSample_ = end;
    anchored_ = true;
  }
}

bool ToneSynth::Busy() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return !tones_.empty();
}

bool ToneSynth::WaitUntilQuiet(double timeoutSeconds) const {
  std::unique_lock<std::mutex> lock(mutex_);
  // Zero, negative and NaN timeouts answer at once without sleeping.
  if (!(timeoutSeconds > 0)) return tones_.empty();
  const auto timeout = std::chrono::duration<double>(std::min(timeoutSeconds, kLongestReachSeconds));
  return quiet_.wait_for(lock, timeout, [this] { return tones_.empty(); });
}

}  // namespace fourierlab
