#pragma once
// The headless platform: virtual time, keys from a script, screen copies on request, and
// a log of the tones for the WAV file. A first-class platform: the runner, the tests and
// the fuzzers drive the real program through it.

#include <functional>
#include <string>
#include <vector>

#include "platform/key_timeline.h"
#include "platform/platform.h"

namespace fourierlab {

struct ToneRecord {
  int frequencyHz;
  double startSeconds;
  double durationSeconds;
};

// Samples handed to PlaySamples, at kWavSampleRate.
struct SoundClip {
  double startSeconds;
  std::vector<float> samples;
};

// Takes the sound as the run goes, so that nothing of it need be kept (the WAV file
// written while the script runs). Without one the platform keeps a log of it.
class SoundRecorder {
 public:
  virtual ~SoundRecorder() = default;
  virtual void AddTone(const ToneRecord& tone) = 0;
  // A clip replaces what the previous one still has to play from its start on.
  virtual void AddClip(double startSeconds, std::vector<float> samples) = 0;
  // From `startSeconds` on `period` loops (continuous listening), crossfaded from the
  // period before it as LoopVoice plays it; an empty period fades to silence.
  virtual void AddLoop(double startSeconds, std::vector<float> period) = 0;
  // Virtual time has reached `nowSeconds`: nothing before it changes any more.
  virtual void Advance(double nowSeconds) = 0;
};

class HeadlessPlatform : public Platform {
 public:
  // Replays `keys` on the virtual clock; a shot calls the shot handler. Once the timeline
  // has finished, the next wait throws ScriptFinished.
  explicit HeadlessPlatform(KeyTimeline keys);
  // The same for the steps of a script, their presses `keyGapSeconds` apart.
  HeadlessPlatform(const std::vector<ScriptStep>& steps, double keyGapSeconds)
      : HeadlessPlatform(KeyTimeline(steps, keyGapSeconds)) {}

  double NowSeconds() override { return nowSeconds_; }
  void PollInput(InputSink& sink) override;
  void WaitForInput(InputSink& sink, double deadlineSeconds) override;
  void Present(const Canvas& canvas) override { presented_ = &canvas; }
  void ScheduleTone(int frequencyHz, double startSeconds, double durationSeconds) override;
  int OutputSampleRate() const override { return 44100; }
  void PlaySamples(double startSeconds, std::vector<float> samples) override;
  void PlayLoop(double startSeconds, std::vector<float> period) override;
  void ShowCaption(const std::string& text) override;
  void Describe(const std::string& text) override { descriptions_.push_back(text); }
  void OfferCopy(const std::string& text) override { offeredCopy_ = text; }

  // A sound that arrives by itself at `atSeconds` on the virtual clock, as a file given
  // to the page does: delivered at the first poll or wait from then on.
  void GiveSound(double atSeconds, ArrivedSound sound);
  // The microphone: a recording takes the next stretch of `samples` (from where the last
  // one ended, over and over) and arrives once its seconds have passed. Without one the
  // platform has no microphone.
  void SetMicrophone(int sampleRate, std::vector<float> samples);
  bool StartRecording(double seconds) override;

  // Called with the path of each shot: token and the canvas as it is then.
  void SetShotHandler(std::function<void(const std::string&, const Canvas&)> onShot) {
    onShot_ = std::move(onShot);
  }

  // Hands the tones and clips to `recorder` from now on instead of keeping them.
  void SetSoundRecorder(SoundRecorder* recorder) { recorder_ = recorder; }

  // The paths of the shots the script has not reached (the program ended first).
  std::vector<std::string> ShotsNotTaken() const;

  const std::vector<ToneRecord>& tones() const { return tones_; }
  // The clips as they sound: each cut where the next one starts.
  const std::vector<SoundClip>& clips() const { return clips_; }
  // The loops as they sound up to `endSeconds`, crossfades included, as one clip from the
  // first loop's start; none when no loop has played (or a recorder took them).
  std::vector<SoundClip> LoopClips(double endSeconds) const;
  // Every line shown beside the picture, in order; an empty one took the line away.
  const std::vector<std::string>& captions() const { return captions_; }
  // The same lines as a report says where each belongs: shown after key N (every key
  // pressed so far, KEY*N counting N), or standing when the shot `shot` was taken. Lines
  // that take the line away are left out; a shot taken while none stands gives none.
  struct ReportLine {
    std::size_t keysPressed;
    std::string shot;  // empty: the line was shown after the key
    std::string text;
  };
  const std::vector<ReportLine>& reportLines() const { return reportLines_; }
  // The text offered for copying now; empty when none is.
  const std::string& offeredCopy() const { return offeredCopy_; }
  // Every description handed over, in order.
  const std::vector<std::string>& descriptions() const { return descriptions_; }

 private:
  // Delivers or performs the next entry of the timeline; true when it was a key press.
  bool Perform(InputSink& sink);
  void AdvanceTo(double seconds);

  // Delivers the sounds that are due; true when one was.
  bool DeliverSounds(InputSink& sink);

  KeyTimeline keys_;
  double nowSeconds_ = 0;
  struct TimedSound {
    double atSeconds;
    ArrivedSound sound;
  };
  std::vector<TimedSound> sounds_;  // by time
  int microphoneRate_ = 0;
  std::vector<float> microphone_;
  std::size_t microphoneAt_ = 0;
  const Canvas* presented_ = nullptr;
  std::function<void(const std::string&, const Canvas&)> onShot_;
  std::vector<ToneRecord> tones_;
  std::vector<SoundClip> clips_;
  SoundRecorder* recorder_ = nullptr;
  std::vector<SoundClip> loops_;  // each loop's start and period, in the order played
  std::vector<std::string> captions_;
  std::vector<ReportLine> reportLines_;
  std::size_t keysPressed_ = 0;
  std::vector<std::string> descriptions_;
  std::string offeredCopy_;
};

}  // namespace fourierlab
