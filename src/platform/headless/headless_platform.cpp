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
      nowSeconds_ = std::max(nowSeconds_, deadlineSeconds);
      return;
    }
    nowSeconds_ = std::max(nowSeconds_, next);
    if (next_ >= timeline_.size()) throw ScriptFinished{};
    if (Perform(sink)) return;
  }
}

void HeadlessPlatform::PlaySamples(double startSeconds, std::vector<float> samples) {
  if (!clips_.empty()) {
    SoundClip& previous = clips_.back();
    const double keptSeconds = std::max(0.0, startSeconds - previous.startSeconds);
    const auto kept = static_cast<std::size_t>(keptSeconds * OutputSampleRate());
    if (kept < previous.samples.size()) previous.samples.resize(kept);
  }
  clips_.push_back({startSeconds, std::move(samples)});
}

void HeadlessPlatform::ScheduleTone(int frequencyHz, double startSeconds, double durationSeconds) {
  tones_.push_back({frequencyHz, startSeconds, durationSeconds});
}

}  // namespace fourierlab
