#include "platform/key_timeline.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

namespace fourierlab {
namespace {

// Each item begins with a tag byte. A key press: kKey plus its kind, then its code (two
// bytes); a pointer event: kPointer plus its action, then x and y (two bytes each) and,
// for the wheel, its notches (two bytes); kRepeated added to either: four bytes of count
// follow. A wait: eight bytes of seconds; a shot: four bytes of length and the path.
constexpr unsigned char kWait = 0x01;
constexpr unsigned char kShot = 0x02;
constexpr unsigned char kKey = 0x10;
constexpr unsigned char kPointer = 0x20;
constexpr unsigned char kWithPrevious = 0x40;  // a pointer event without a gap before it
constexpr unsigned char kRepeated = 0x80;

void Put(std::vector<unsigned char>& data, const void* bytes, std::size_t size) {
  const auto* from = static_cast<const unsigned char*>(bytes);
  data.insert(data.end(), from, from + size);
}

void PutShort(std::vector<unsigned char>& data, int value) {
  const auto clamped = static_cast<std::int16_t>(std::clamp(value, -32768, 32767));
  Put(data, &clamped, sizeof clamped);
}

template <typename T>
T Get(const std::vector<unsigned char>& data, std::size_t& at) {
  T value;
  std::memcpy(&value, data.data() + at, sizeof value);
  at += sizeof value;
  return value;
}

}  // namespace

KeyTimeline::KeyTimeline(const std::vector<ScriptStep>& steps, double keyGapSeconds) : gapSeconds_(keyGapSeconds) {
  for (const ScriptStep& step : steps) Add(step);
}

void KeyTimeline::Reserve(std::size_t bytes) {
  if (!data_) data_ = std::make_shared<std::vector<unsigned char>>();
  data_->reserve(bytes);
}

void KeyTimeline::Add(const ScriptStep& step, long count) {
  if (!data_) {
    data_ = std::make_shared<std::vector<unsigned char>>();
  } else if (data_.use_count() > 1) {
    data_ = std::make_shared<std::vector<unsigned char>>(*data_);  // copies share the steps until one adds
  }
  std::vector<unsigned char>& data = *data_;
  switch (step.kind) {
    case ScriptStep::Kind::Wait:
      data.push_back(kWait);
      Put(data, &step.seconds, sizeof step.seconds);
      endSeconds_ += step.seconds;
      break;
    case ScriptStep::Kind::Shot: {
      data.push_back(kShot);
      const auto length = static_cast<std::uint32_t>(step.path.size());
      Put(data, &length, sizeof length);
      Put(data, step.path.data(), step.path.size());
      endSeconds_ += gapSeconds_;
      ++shotCount_;
      break;
    }
    case ScriptStep::Kind::Press: {
      if (count <= 0) return;
      const bool repeated = count > 1;
      const InputEvent& event = step.event;
      if (event.kind == InputEvent::Kind::Pointer) {
        data.push_back(static_cast<unsigned char>(kPointer | static_cast<int>(event.pointer) |
                                                  (repeated ? kRepeated : 0) | (step.withPrevious ? kWithPrevious : 0)));
        PutShort(data, event.x);
        PutShort(data, event.y);
        if (event.pointer == InputEvent::PointerAction::Wheel) PutShort(data, event.code);
      } else {
        data.push_back(static_cast<unsigned char>(kKey | static_cast<int>(event.kind) | (repeated ? kRepeated : 0)));
        PutShort(data, event.code);
      }
      if (repeated) {
        // long long: a long has 32 bits in the browser build, too few for the largest count.
        const auto times =
            static_cast<std::uint32_t>(std::min<long long>(count, std::numeric_limits<std::uint32_t>::max()));
        Put(data, &times, sizeof times);
      }
      // One addition a press, as the times are worked out when replayed.
      const bool withPrevious = step.withPrevious && event.kind == InputEvent::Kind::Pointer;
      for (long i = 0; i < count; ++i) endSeconds_ += withPrevious && i == 0 ? 0 : gapSeconds_;
      break;
    }
  }
  if (done_) Load();
}

void KeyTimeline::Load() {
  const std::vector<unsigned char>& data = *data_;
  while (position_ < data.size()) {
    std::size_t at = position_;
    const unsigned char tag = data[at++];
    if (tag == kWait) {
      atSeconds_ += Get<double>(data, at);
      position_ = at;
      continue;
    }
    slot_ ^= 1;
    Entry& entry = slots_[slot_];
    const bool withPrevious = (tag & kPointer) && (tag & kWithPrevious);
    if (!withPrevious) atSeconds_ += gapSeconds_;
    entry.atSeconds = atSeconds_;
    repeatsLeft_ = 1;
    if (tag == kShot) {
      const auto length = Get<std::uint32_t>(data, at);
      entry.step = {ScriptStep::Kind::Shot, {}, 0, std::string(reinterpret_cast<const char*>(data.data() + at), length)};
      at += length;
    } else {
      InputEvent event{InputEvent::Kind::Character, 0};
      if (tag & kPointer) {
        event.kind = InputEvent::Kind::Pointer;
        event.pointer = static_cast<InputEvent::PointerAction>(tag & 0x0F);
        event.x = Get<std::int16_t>(data, at);
        event.y = Get<std::int16_t>(data, at);
        if (event.pointer == InputEvent::PointerAction::Wheel) event.code = Get<std::int16_t>(data, at);
      } else {
        event.kind = static_cast<InputEvent::Kind>(tag & 0x0F);
        event.code = Get<std::int16_t>(data, at);
      }
      if (tag & kRepeated) repeatsLeft_ = static_cast<long long>(Get<std::uint32_t>(data, at));
      entry.step = {ScriptStep::Kind::Press, event, 0, {}, withPrevious};
    }
    itemEnd_ = at;
    done_ = false;
    return;
  }
  done_ = true;
}

void KeyTimeline::Advance() {
  if (done_) return;
  if (--repeatsLeft_ > 0) {
    // The same press again, one gap later, in the other slot.
    const Entry& current = slots_[slot_];
    slot_ ^= 1;
    atSeconds_ += gapSeconds_;
    slots_[slot_] = {atSeconds_, current.step};
    return;
  }
  position_ = itemEnd_;
  Load();
}

double KeyTimeline::NextSeconds() const {
  return done_ ? std::numeric_limits<double>::infinity() : slots_[slot_].atSeconds;
}

std::vector<std::string> KeyTimeline::ShotsAhead() const {
  std::vector<std::string> paths;
  KeyTimeline rest = *this;
  for (; !rest.done(); rest.Advance())
    if (rest.Next()->step.kind == ScriptStep::Kind::Shot) paths.push_back(rest.Next()->step.path);
  return paths;
}

std::vector<std::string> KeyTimeline::Shots() const {
  KeyTimeline all(gapSeconds_);
  all.data_ = data_;
  if (data_) all.Load();
  return all.ShotsAhead();
}

std::vector<KeyTimeline::Entry> KeyTimeline::entries() const {
  std::vector<Entry> all;
  KeyTimeline replay(gapSeconds_);
  replay.data_ = data_;
  if (!data_) return all;
  for (replay.Load(); !replay.done(); replay.Advance()) all.push_back(*replay.Next());
  return all;
}

}  // namespace fourierlab
