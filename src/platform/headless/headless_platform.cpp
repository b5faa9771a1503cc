#include "platform/headless/headless_platform.h"

#include <algorithm>

namespace fourierlab {

HeadlessPlatform::HeadlessPlatform(const std::vector<ScriptStep>& steps, double keyGapSeconds)
    : keyGapSeconds_(keyGapSeconds) {
  Schedule(steps);
}

void HeadlessPlatform::Schedule(const std::vector<ScriptStep>& steps) {
  double t = 0;
  for (const ScriptStep& step : steps) {
    t += step.kind == ScriptStep::Kind::Wait ? step.seconds : keyGapSeconds_;
    if (step.kind != ScriptStep::Kind::Wait) timeline_.push_back({t, step});
  }
  finishSeconds_ = t + keyGapSeconds_;
}

bool HeadlessPlatform::Perform(InputSink& sink) {
  const Timed& entry = timeline_[next_++];
  if (entry.step.kind == ScriptStep::Kind::Shot) {
    if (onShot_ && presented_) onShot_(entry.step.path, *presented_);
    return false;
  }
  sink.OnInput(entry.step.event);
  return true;
}

void HeadlessPlatform::PollInput(InputSink& sink) {
  // Shots wait for the program to wait, so they show a finished picture.
  while (next_ < timeline_.size() && timeline_[next_].atSeconds <= nowSeconds_ &&
         timeline_[next_].step.kind == ScriptStep::Kind::Press)
    Perform(sink);
}

void HeadlessPlatform::WaitForInput(InputSink& sink, double deadlineSeconds) {
  for (;;) {
    const double next = next_ < timeline_.size() ? timeline_[next_].atSeconds : finishSeconds_;
    if (next > deadlineSeconds) {
      AdvanceTo(deadlineSeconds);
      return;
    }
    AdvanceTo(next);
    if (next_ >= timeline_.size()) throw ScriptFinished{};
    if (Perform(sink)) return;
  }
}

void HeadlessPlatform::AdvanceTo(double seconds) {
  if (!(seconds > nowSeconds_)) return;
  nowSeconds_ = seconds;
  if (recorder_) recorder_->Advance(nowSeconds_);
}

std::vector<std::string> HeadlessPlatform::ShotsNotTaken() const {
  std::vector<std::string> paths;
  for (std::size_t i = next_; i < timeline_.size(); ++i)
    if (timeline_[i].step.kind == ScriptStep::Kind::Shot) paths.push_back(timeline_[i].step.path);
  return paths;
}

void HeadlessPlatform::PlaySamples(double startSeconds, std::vector<float> samples) {
  if (recorder_) {
    recorder_->AddClip(startSeconds, std::move(samples));
    return;
  }
  if (!clips_.empty()) {
    SoundClip& previous = clips_.back();
    const double keptSeconds = std::max(0.0, startSeconds - previous.startSeconds);
    const auto kept = static_cast<std::size_t>(keptSeconds * OutputSampleRate());
    if (kept < previous.samples.size()) {
      previous.samples.resize(kept);
      previous.samples.shrink_to_fit();
    }
  }
  clips_.push_back({startSeconds, std::move(samples)});
}

void HeadlessPlatform::ScheduleTone(int frequencyHz, double startSeconds, double durationSeconds) {
  if (recorder_) {
    recorder_->AddTone({frequencyHz, startSeconds, durationSeconds});
    return;
  }
  tones_.push_back({frequencyHz, startSeconds, durationSeconds});
}

}  // namespace fourierlab
