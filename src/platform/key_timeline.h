#pragma once
// The keys a platform presses by itself: the steps of a key script, each at its time.
// The headless platform replays them on its virtual clock, the desktop window in real time
// (--keys), both from the same timeline.
//
// The timeline keeps its steps compactly, a few bytes a key press and one entry for a
// repeated key (Down*1000), and works out each entry's time as it is replayed, so even the
// longest script the command line accepts is held in a few megabytes. Copies share the
// steps.

#include <cstddef>
#include <memory>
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
  // A pointer event at the same time as the step before it, no gap between: the moves
  // and the release of a stroke, which replays as fast as it was drawn.
  bool withPrevious = false;
};

class KeyTimeline {
 public:
  struct Entry {
    double atSeconds;
    ScriptStep step;  // a press or a shot; waits only move the later entries
  };

  KeyTimeline() = default;
  // An empty timeline whose presses will be `keyGapSeconds` apart (see Add).
  explicit KeyTimeline(double keyGapSeconds) : gapSeconds_(keyGapSeconds) {}
  // Presses the keys of `steps` `keyGapSeconds` apart, the first one gap after start; a
  // shot also comes one gap after the step before it, a wait moves the rest by its
  // seconds. The timeline has finished one gap after its last step.
  KeyTimeline(const std::vector<ScriptStep>& steps, double keyGapSeconds);

  // Appends a step; a press `count` times in a row (a wait or a shot counts once).
  void Add(const ScriptStep& step, long count = 1);

  // Room for `bytes` of steps, so that adding them allocates once (pages never written
  // cost no memory).
  void Reserve(std::size_t bytes);

  // The next entry to replay, or nullptr once all have been replayed. It stays valid
  // until the second Advance after it.
  const Entry* Next() const { return done_ ? nullptr : &slots_[slot_]; }
  // The time of the next entry; infinity once all have been replayed.
  double NextSeconds() const;
  // Moves on to the entry after Next().
  void Advance();
  bool done() const { return done_; }
  double finishSeconds() const { return endSeconds_ + gapSeconds_; }

  // The paths of all shots, in order, and of those not replayed yet (Next() included).
  std::vector<std::string> Shots() const;
  std::vector<std::string> ShotsAhead() const;
  std::size_t shotCount() const { return shotCount_; }
  // Every entry in full, in order: for tests and short scripts.
  std::vector<Entry> entries() const;
  // The bytes the steps take.
  std::size_t StorageBytes() const { return data_ ? data_->size() : 0; }

 private:
  // Reads the item at position_ (passing waits) into the other slot, or ends there.
  void Load();

  std::shared_ptr<std::vector<unsigned char>> data_;
  double gapSeconds_ = 0;
  double endSeconds_ = 0;  // the time of the last entry added
  std::size_t shotCount_ = 0;
  // The replay: where the next item begins, how often the current press repeats yet, and
  // the time of the current entry.
  std::size_t position_ = 0;
  std::size_t itemEnd_ = 0;
  long long repeatsLeft_ = 0;
  double atSeconds_ = 0;
  bool done_ = true;
  Entry slots_[2] = {{0, {ScriptStep::Kind::Press, {}, 0, {}}}, {0, {ScriptStep::Kind::Press, {}, 0, {}}}};
  int slot_ = 0;
};

}  // namespace fourierlab
