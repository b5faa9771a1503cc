#include "platform/headless/headless_platform.h"

#include <algorithm>
#include <utility>

namespace fourierlab {

HeadlessPlatform::HeadlessPlatform(KeyTimeline keys) : keys_(std::move(keys)) {}

bool HeadlessPlatform::Perform(InputSink& sink) {
  const ScriptStep& step = keys_.Next()->step;
  keys_.Advance();
  if (step.kind == ScriptStep::Kind::Shot) {
    if (onShot_ && presented_) onShot_(step.path, *presented_);
    return false;
  }
  sink.OnInput(step.event);
  return true;
}

void HeadlessPlatform::PollInput(InputSink& sink) {
  // Shots wait for the program to wait, so they show a finished picture.
  while (keys_.Next() && keys_.Next()->atSeconds <= nowSeconds_ && keys_.Next()->step.kind == ScriptStep::Kind::Press)
    Perform(sink);
}

void HeadlessPlatform::WaitForInput(InputSink& sink, double deadlineSeconds) {
  for (;;) {
    const double next = keys_.done() ? keys_.finishSeconds() : keys_.NextSeconds();
    if (next > deadlineSeconds) {
      AdvanceTo(deadlineSeconds);
      return;
    }
    AdvanceTo(next);
    if (keys_.done()) throw ScriptFinished{};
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
  const std::vector<KeyTimeline::Entry>& entries = keys_.entries();
  for (std::size_t i = keys_.nextIndex(); i < entries.size(); ++i)
    if (entries[i].step.kind == ScriptStep::Kind::Shot) paths.push_back(entries[i].step.path);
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
