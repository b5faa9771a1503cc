#include "platform/key_timeline.h"

#include <limits>

namespace fourierlab {

KeyTimeline::KeyTimeline(const std::vector<ScriptStep>& steps, double keyGapSeconds) {
  double t = 0;
  for (const ScriptStep& step : steps) {
    t += step.kind == ScriptStep::Kind::Wait ? step.seconds : keyGapSeconds;
    if (step.kind != ScriptStep::Kind::Wait) entries_.push_back({t, step});
  }
  finishSeconds_ = t + keyGapSeconds;
}

double KeyTimeline::NextSeconds() const {
  return done() ? std::numeric_limits<double>::infinity() : entries_[next_].atSeconds;
}

}  // namespace fourierlab
