/*
 * Runs the program on a clock that moves only while it waits. WaitForInput jumps to the next
 * scripted step, arriving sound or the end of the script, but never past the deadline; PollInput
 * delivers what is already due without moving time. Arriving sounds share one list sorted by time,
 * which StartRecording fills through GiveSound and DeliverSounds empties from the front. Tones,
 * clips and loops go to the recorder if one is set, otherwise into logs.
 */
#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/loop_voice.h"

namespace fourierlab {
namespace {

// The WAV file of the runner lasts an hour at most; so does the sound of the loops.
constexpr double kLongestLoopClipSeconds = 3600;

}  // namespace

HeadlessPlatform::HeadlessPlatform(KeyTimeline keys) : keys_(std::move(keys)) {}

// The timeline must still have an entry, as Next() is dereferenced unchecked.
bool HeadlessPlatform::Perform(InputSink& sink) {
  const ScriptStep& step = keys_.Next()->step;
  keys_.Advance();
  if (step.kind == ScriptStep::Kind::Shot) {
    // Present keeps only a pointer, so the shot shows the canvas as it is now, and that canvas
    // must still exist.
    if (onShot_ && presented_) onShot_(step.path, *presented_);
    if (!captions_.empty() && !captions_.back().empty()) {
      reportLines_.push_back({keysPressed_, step.path, captions_.back()});
    }
    return false;
  }
  // Counted before delivery, so a caption shown while the program handles this key is reported
  // under its number.
  ++keysPressed_;
  sink.OnInput(step.event);
  return true;
}

void HeadlessPlatform::ShowCaption(const std::string& text) {
  captions_.push_back(text);
  if (!text.empty()) reportLines_.push_back({keysPressed_, "", text});
}

void HeadlessPlatform::GiveSound(double atSeconds, ArrivedSound sound) {
  // The upper bound places a sound behind others of the same time, so equal times are delivered in
  // the order given.
  const auto later = std::upper_bound(sounds_.begin(), sounds_.end(), atSeconds,
                                      [](double at, const TimedSound& timed) { return at < timed.atSeconds; });
  sounds_.insert(later, {atSeconds, std::move(sound)});
}

void HeadlessPlatform::SetMicrophone(int sampleRate, std::vector<float> samples) {
  microphoneRate_ = sampleRate;
  microphone_ = std::move(samples);
  microphoneAt_ = 0;
}

bool HeadlessPlatform::StartRecording(double seconds) {
  // Written as a negation so that NaN is refused too.
  if (microphone_.empty() || microphoneRate_ <= 0 || !(seconds > 0)) return false;
  ArrivedSound recording;
  recording.source = ArrivedSound::Source::Recording;
  recording.sampleRate = microphoneRate_;
  // At most 60 seconds of samples are taken: 2 seconds at 8000 Hz make 16000.
  const auto count = static_cast<std::size_t>(std::min(seconds, 60.0) * microphoneRate_);
  recording.samples.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    recording.samples.push_back(microphone_[microphoneAt_]);
    microphoneAt_ = (microphoneAt_ + 1) % microphone_.size();
  }
  GiveSound(nowSeconds_ + seconds, std::move(recording));
  return true;
}

bool HeadlessPlatform::DeliverSounds(InputSink& sink) {
  bool delivered = false;
  while (!sounds_.empty() && sounds_.front().atSeconds <= nowSeconds_) {
    // Taken out of the list before the callback, which may itself add a sound and so move the
    // elements.
    ArrivedSound sound = std::move(sounds_.front().sound);
    sounds_.erase(sounds_.begin());
    sink.OnSound(std::move(sound));
    delivered = true;
  }
  return delivered;
}

void HeadlessPlatform::PollInput(InputSink& sink) {
  DeliverSounds(sink);
  // Shots wait for the program to wait, so they show a finished picture.
  while (keys_.Next() && keys_.Next()->atSeconds <= nowSeconds_ && keys_.Next()->step.kind == ScriptStep::Kind::Press)
    Perform(sink);
}

void HeadlessPlatform::WaitForInput(InputSink& sink, double deadlineSeconds) {
  // A shot does not end the wait: the loop goes on until a sound or a key is delivered, the
  // deadline comes first, or the script finishes.
  for (;;) {
    if (DeliverSounds(sink)) return;
    const double nextKey = keys_.done() ? keys_.finishSeconds() : keys_.NextSeconds();
    // At equal times the sound goes before the key.
    const bool soundFirst = !sounds_.empty() && sounds_.front().atSeconds <= nextKey;
    const double next = soundFirst ? sounds_.front().atSeconds : nextKey;
    // An event exactly at the deadline is still handled.
    if (next > deadlineSeconds) {
      AdvanceTo(deadlineSeconds);
      return;
    }
    AdvanceTo(next);
    // The clock now stands at the sound's time, so the next pass delivers it and returns.
    if (soundFirst) continue;
    if (keys_.done()) throw ScriptFinished{};
    if (Perform(sink)) return;
  }
}

void HeadlessPlatform::AdvanceTo(double seconds) {
  // The clock never runs backwards; an earlier time, or NaN, leaves it alone and the recorder is
  // not told.
  if (!(seconds > nowSeconds_)) return;
  nowSeconds_ = seconds;
  if (recorder_) recorder_->Advance(nowSeconds_);
}

std::vector<std::string> HeadlessPlatform::ShotsNotTaken() const { return keys_.ShotsAhead(); }

void HeadlessPlatform::PlaySamples(double startSeconds, std::vector<float> samples) {
  if (recorder_) {
    recorder_->AddClip(startSeconds, std::move(samples));
    return;
  }
  if (!clips_.empty()) {
    SoundClip& previous = clips_.back();
    // A clip at 1.0 s followed by one at 1.5 s keeps 0.5 * 44100 = 22050 samples. A start before
    // the previous clip's leaves it none.
    const double keptSeconds = std::max(0.0, startSeconds - previous.startSeconds);
    const auto kept = static_cast<std::size_t>(keptSeconds * OutputSampleRate());
    if (kept < previous.samples.size()) {
      previous.samples.resize(kept);
      previous.samples.shrink_to_fit();
    }
  }
  clips_.push_back({startSeconds, std::move(samples)});
}

void HeadlessPlatform::PlayLoop(double startSeconds, std::vector<float> period) {
  if (recorder_) {
    recorder_->AddLoop(startSeconds, std::move(period));
    return;
  }
  // The loop before is not cut here, because LoopClips needs its period for the crossfade.
  loops_.push_back({startSeconds, std::move(period)});
}

std::vector<SoundClip> HeadlessPlatform::LoopClips(double endSeconds) const {
  if (loops_.empty() || !std::isfinite(endSeconds)) return {};
  const int rate = OutputSampleRate();
  LoopVoice voice(static_cast<int>(std::lround(kLoopCrossfadeSeconds * rate)));
  const auto sampleOf = [rate](double seconds) -> std::int64_t {
    // The clamp to an hour also keeps sample counts within int: 3600 * 44100 is 158,760,000.
    return std::llround(std::clamp(seconds, 0.0, kLongestLoopClipSeconds) * rate);
  };
  const std::int64_t first = sampleOf(loops_.front().startSeconds);
  const std::int64_t end = sampleOf(endSeconds);
  if (end <= first) return {};
  SoundClip clip{static_cast<double>(first) / rate, std::vector<float>(static_cast<std::size_t>(end - first), 0.0f)};
  // Each change is made when the sound reaches it, as the window's sound thread makes it.
  std::int64_t mixed = first;
  for (std::size_t i = 0; i < loops_.size(); ++i) {
    voice.Change(sampleOf(loops_[i].startSeconds), loops_[i].samples);
    // Each loop is mixed up to the next one's start or the end. If two start at the same sample,
    // nothing is mixed between them and only the voice changes.
    const std::int64_t until = i + 1 < loops_.size() ? std::min(end, sampleOf(loops_[i + 1].startSeconds)) : end;
    if (until > mixed) {
      voice.MixInto(clip.samples.data() + (mixed - first), mixed, static_cast<int>(until - mixed));
      mixed = until;
    }
  }
  return {std::move(clip)};
}

void HeadlessPlatform::ScheduleTone(int frequencyHz, double startSeconds, double durationSeconds) {
  if (recorder_) {
    recorder_->AddTone({frequencyHz, startSeconds, durationSeconds});
    return;
  }
  tones_.push_back({frequencyHz, startSeconds, durationSeconds});
}

}  // namespace fourierlab
