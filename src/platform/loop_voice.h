#pragma once
// Continuous sound: one period of a curve played over and over, and a short crossfade
// from one period to the next whenever the curve changes. Positions inside a period count
// from sample 0 of the voice's clock, so periods of the same fundamental always meet in
// phase and a crossfade between them changes the timbre without a click. The window's
// sound thread, the browser page and the headless runner's WAV file all play it alike.

#include <cstdint>
#include <deque>
#include <vector>

namespace fourierlab {

// 10 ms at 44.1 kHz: long enough that no change clicks, short enough to follow a key.
inline constexpr double kLoopCrossfadeSeconds = 0.010;

class LoopVoice {
 public:
  explicit LoopVoice(int crossfadeSamples);

  // From `startSample` on, `period` sounds (empty: silence), fading in over the crossfade
  // while what sounded before fades out. A start before the last change's start is moved
  // to it, so the voice never rewrites what it has played.
  void Change(std::int64_t startSample, std::vector<float> period);

  // Adds the voice's samples `firstSample` to `firstSample + frames - 1` to `out`, and
  // forgets the periods that can no longer sound after them.
  void MixInto(float* out, std::int64_t firstSample, int frames);

  // True when nothing sounds from `sample` on.
  bool SilentFrom(std::int64_t sample) const;

 private:
  struct Loop {
    std::int64_t start;
    std::vector<float> period;
  };
  float PeriodAt(const Loop& loop, std::int64_t sample) const;
  float ValueAt(std::size_t loop, std::int64_t sample) const;

  int crossfadeSamples_;
  std::deque<Loop> loops_;  // in order of their starts
};

}  // namespace fourierlab
