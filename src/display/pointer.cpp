#include "display/pointer.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/canvas.h"

namespace fourierlab {
namespace {

using Gesture = InputEvent::PointerAction;

// A held key repeats as a PC keyboard's typematic does: after half a second, then about
// ten times a second.
constexpr double kRepeatDelaySeconds = 0.5;
constexpr double kRepeatIntervalSeconds = 0.1;

// The most presses one pointer action may hand over: enough for a drag over the whole
// range in the finest steps (from -100 to +100 by 0.1), and a bound for a stepping rule
// that never arrives.
constexpr int kMaxPressesPerAction = 4000;

// The most wheel notches one event counts.
constexpr int kMaxWheelNotches = 50;

// The most actions waiting at once, as the keyboard buffer holds the keys typed ahead: a
// pointer working faster than the screens follow loses what comes beyond them, and a
// script of a million taps at once cannot fill the memory.
constexpr std::size_t kMaxWaitingActions = 64;

bool OnCanvasExactly(const InputEvent& event) {
  return event.x >= 0 && event.x < kCanvasWidth && event.y >= 0 && event.y < kCanvasHeight;
}

}  // namespace

PointerTarget KeyArea(int left, int top, int right, int bottom, std::vector<InputEvent> keys) {
  PointerTarget target;
  target.left = left;
  target.top = top;
  target.right = right;
  target.bottom = bottom;
  target.keys = std::move(keys);
  return target;
}

InputEvent CharacterPress(char code) {
  return {InputEvent::Kind::Character, static_cast<unsigned char>(code)};
}

InputEvent ExtendedPress(int scanCode) { return {InputEvent::Kind::Extended, scanCode}; }

void PointerTargets::Clear() {
  targets_.clear();
  layerFrom_ = 0;
  ++generation_;
}

void PointerTargets::Add(PointerTarget target) { targets_.push_back(std::move(target)); }

PointerTargets::Layer PointerTargets::Open() {
  const Layer layer{targets_.size(), layerFrom_};
  layerFrom_ = targets_.size();
  ++generation_;
  return layer;
}

void PointerTargets::Close(Layer layer) {
  if (layer.size <= targets_.size()) targets_.resize(layer.size);
  layerFrom_ = std::min(layer.from, targets_.size());
  ++generation_;
}

const PointerTarget* PointerTargets::Hit(int x, int y) const {
  for (std::size_t i = targets_.size(); i > layerFrom_; --i) {
    if (targets_[i - 1].Contains(x, y)) return &targets_[i - 1];
  }
  return nullptr;
}

void PointerInput::ForgetOldScreens() {
  const std::uint64_t now = targets.generation();
  if (now == seenGeneration_) return;
  seenGeneration_ = now;
  std::deque<Action> kept;
  for (Action& action : actions_) {
    if (action.generation == now) {
      kept.push_back(std::move(action));
    } else if (action.started && action.sequence && !action.keys.empty()) {
      // The rest of a key sequence belongs to the screen its first keys opened.
      action.tap = nullptr;
      action.drag = nullptr;
      action.stroke = nullptr;
      action.repeatKey.reset();
      action.generation = now;
      kept.push_back(std::move(action));
    }
  }
  actions_ = std::move(kept);
}

bool PointerInput::DrawsAt(int x, int y) const {
  if (x < 0 || x >= kCanvasWidth || y < 0 || y >= kCanvasHeight) return false;
  const PointerTarget* target = targets.Hit(x, y);
  return target && target->stroke;
}

bool PointerInput::OnEvent(const InputEvent& event, double nowSeconds) {
  if (event.kind != InputEvent::Kind::Pointer) return false;
  ForgetOldScreens();
  Action* held = !actions_.empty() && actions_.back().held ? &actions_.back() : nullptr;
  switch (event.pointer) {
    case Gesture::Move:
    case Gesture::Up: {
      if (!held) return false;
      const Point at = ClampedToCanvas(event.x, event.y);
      if (event.pointer == Gesture::Up) held->held = false;
      if (held->stroke) {
        const Point from = held->at;
        held->at = at;
        held->stroke(from, at);
        return true;
      }
      if (BeyondDragThreshold(held->start, at)) held->dragged = true;
      if (held->dragged) held->at = at;
      return false;
    }
    case Gesture::Down:
    case Gesture::Tap: {
      // A second finger, or a press whose release went astray, ends the action before.
      if (held) held->held = false;
      if (!OnCanvasExactly(event) || actions_.size() >= kMaxWaitingActions) return false;
      const PointerTarget* target = targets.Hit(event.x, event.y);
      if (!target) return false;  // a tap on nothing does nothing
      Action action;
      action.keys.assign(target->keys.begin(), target->keys.end());
      action.sequence = target->keys.size() > 1;
      action.tap = target->tap;
      action.drag = target->drag;
      action.start = action.at = {event.x, event.y};
      action.held = event.pointer == Gesture::Down;
      if (target->repeats && !target->keys.empty()) {
        action.repeatKey = target->keys.back();
        action.nextRepeatSeconds = nowSeconds + kRepeatDelaySeconds;
      }
      action.generation = targets.generation();
      if (target->stroke) {
        action.stroke = target->stroke;
        const Point at = action.start;
        const auto draw = target->stroke;
        actions_.push_back(std::move(action));
        draw(at, at);
        return true;
      }
      actions_.push_back(std::move(action));
      return false;
    }
    case Gesture::Wheel: {
      if (!OnCanvasExactly(event) || event.code == 0 || actions_.size() >= kMaxWaitingActions) return false;
      const PointerTarget* target = targets.Hit(event.x, event.y);
      if (!target) return false;
      const std::optional<InputEvent>& key = event.code > 0 ? target->wheelUp : target->wheelDown;
      if (!key) return false;
      Action action;
      const long notches = std::min(std::abs(static_cast<long>(event.code)), long{kMaxWheelNotches});
      action.keys.assign(static_cast<std::size_t>(notches), *key);
      action.generation = targets.generation();
      if (held) {
        // Behind a held action it would wait for the release; it goes before it instead.
        actions_.insert(actions_.end() - 1, std::move(action));
      } else {
        actions_.push_back(std::move(action));
      }
      return false;
    }
  }
  return false;
}

std::optional<InputEvent> PointerInput::NextOf(Action& action, double nowSeconds) {
  if (action.presses >= kMaxPressesPerAction) {
    action.held = false;
    return std::nullopt;
  }
  std::optional<InputEvent> press;
  if (!action.keys.empty()) {
    press = action.keys.front();
    action.keys.pop_front();
  }
  if (!press && action.tap && !action.tapDone) {
    press = action.tap(action.start);
    if (!press) action.tapDone = true;
  }
  if (!press && action.drag && action.dragged) press = action.drag(action.at);
  if (!press && action.repeatKey && action.held && nowSeconds >= action.nextRepeatSeconds) {
    press = action.repeatKey;
    action.nextRepeatSeconds = nowSeconds + kRepeatIntervalSeconds;
  }
  if (press) {
    action.started = true;
    ++action.presses;
  }
  return press;
}

std::optional<InputEvent> PointerInput::NextPress(double nowSeconds) {
  ForgetOldScreens();
  while (!actions_.empty()) {
    Action& front = actions_.front();
    if (std::optional<InputEvent> press = NextOf(front, nowSeconds)) return press;
    if (front.held) return std::nullopt;
    actions_.pop_front();
  }
  return std::nullopt;
}

double PointerInput::WakeSeconds() const {
  if (actions_.empty()) return std::numeric_limits<double>::infinity();
  const Action& front = actions_.front();
  if (front.held && front.repeatKey) return front.nextRepeatSeconds;
  return std::numeric_limits<double>::infinity();
}

}  // namespace fourierlab
