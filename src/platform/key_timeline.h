#pragma once
// The keys a platform presses by itself: the steps of a key script, each at its time.
// The headless platform replays them on its virtual clock, the desktop window in real time
// (--keys), both from the same timeline.

#include <cstddef>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace fourierlab {

struct ScriptStep {
  enum class Kind { Press, Wait, Shot };
  Kind kind;
  InputEvent event{InputEvent::Kind::Character, 0};  // Press
  double seconds = 0;                                // Wait
  std::string path;                                  // Shot
};

class KeyTimeline {
 public:
  struct Entry {
    double atSeconds;
    ScriptStep step;  // a press or a shot; waits only move the later entries
  };

  KeyTimeline() = default;
  // Presses the keys of `steps` `keyGapSeconds` apart, the first one gap after start; a
  // shot also comes one gap after the step before it, a wait moves the rest by its
  // seconds. The timeline has finished one gap after its last step.
  KeyTimeline(const std::vector<ScriptStep>& steps, double keyGapSeconds);

  // The next entry to replay, or nullptr once all have been replayed.
  const Entry* Next() const { return next_ < entries_.size() ? &entries_[next_] : nullptr; }
  // The time of the next entry; infinity once all have been replayed.
  double NextSeconds() const;
  // Moves on to the entry after Next().
  void Advance() { ++next_; }
  bool done() const { return next_ >= entries_.size(); }
  double finishSeconds() const { return finishSeconds_; }
  const std::vector<Entry>& entries() const { return entries_; }
  // The index in entries() of Next().
  std::size_t nextIndex() const { return next_; }

 private:
  std::vector<Entry> entries_;
  std::size_t next_ = 0;
  double finishSeconds_ = 0;
};

}  // namespace fourierlab
