#pragma once
// The tones of the window as a square wave: the program schedules them on its clock, the
// audio thread renders them into sample blocks. The first tone of a sequence starts in
// the block after the one being rendered when it was scheduled; every following tone of
// the sequence starts on the sample where its predecessor ended, so each lasts exactly
// its ticks and none overlaps or leaves a gap.

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

#include "platform/loop_voice.h"

namespace fourierlab {

class ToneSynth {
 public:
  // A square wave at a quarter of full scale: clearly audible, never harsh.
  static constexpr int kLevel = 8000;
  // Linear ramps at both ends of a tone, about 0.7 ms at 44.1 kHz, so tones do not click.
  static constexpr int kRampSamples = 32;
  // More tones than the program's queue of 32 and a few of the window's own.
  static constexpr std::size_t kMaxTones = 256;

  explicit ToneSynth(int sampleRateHz);

  // Two independent sequences: the program's tone queue and the window's own signals
  // (the screen-copy tune), which may sound over the program's tones.
  enum class Voice { Program, Window };

  // A tone of `frequencyHz` from `startSeconds` for `durationSeconds` on the clock that
  // reads `nowSeconds` at the call. Tones that overlap are mixed.
  void Schedule(Voice voice, int frequencyHz, double startSeconds, double durationSeconds, double nowSeconds);

  // Plays `samples` (-1 to 1, at the synth's rate) from `startSeconds`, mixed with the
  // tones; replaces the part of an earlier clip that has not been played yet.
  void PlayClip(double startSeconds, std::vector<float> samples, double nowSeconds);

  // Plays `period` over and over from `startSeconds` (continuous listening), crossfading
  // from what the loop played before; an empty period fades to silence.
  void PlayLoop(double startSeconds, std::vector<float> period, double nowSeconds);

  // Fills the next `frames` mono samples; `nowSeconds` is the clock at the call. Called
  // by the audio thread.
  void Render(std::int16_t* samples, int frames, double nowSeconds);

  // True while a scheduled tone has not been rendered to its end (a clip does not count:
  // the program does not wait for it).
  bool Busy() const;
  // Sleeps until no scheduled tone is left to render (as Busy says) or `timeoutSeconds`
  // have passed, whichever comes first; true when the tones are done.
  bool WaitUntilQuiet(double timeoutSeconds) const;

  int sampleRateHz() const { return sampleRateHz_; }

 private:
  struct Tone {
    std::int64_t startSample;
    std::int64_t endSample;
    int frequencyHz;
  };
  std::int64_t SampleAt(double seconds) const;
  void Anchor(double nowSeconds);

  const int sampleRateHz_;
  mutable std::mutex mutex_;
  mutable std::condition_variable quiet_;  // told when the last tone has been rendered
  std::vector<Tone> tones_;
  std::vector<float> clip_;
  std::int64_t clipStartSample_ = 0;
  LoopVoice loop_;
  std::vector<float> loopBlock_;
  std::int64_t renderedEnd_ = 0;
  // Where the clock meets the samples: the next block to render starts at this time.
  std::int64_t anchorSample_ = 0;
  double anchorSeconds_ = 0;
  bool anchored_ = false;
  // The end of each voice's last tone, on the clock and in samples.
  struct SequenceEnd {
    double seconds = -1;
    std::int64_t sample = 0;
  };
  SequenceEnd lastEnds_[2];
};

}  // namespace fourierlab
