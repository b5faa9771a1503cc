#pragma once
// The pointer: the mouse, a finger on a tablet or a pen on a whiteboard. The screens never
// see it. Each screen names the areas it shows and the keys they stand for (its hit map);
// a pointer action becomes those key presses, and the layer hands them over one at a time,
// each when the screen waits again after the pass of the one before. So a drag of twenty
// steps draws what twenty key presses draw, and a tap on nothing does nothing.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/canvas.h"
#include "platform/geometry.h"
#include "platform/platform.h"

namespace fourierlab {

// A finger or a shaky hand moves a little while it taps; only a move this many canvas
// pixels or more from the press is a drag.
inline constexpr int kDragThresholdPixels = 3;

// Where a move or a release at (x, y) counts: off the canvas, at its edge.
inline Point ClampedToCanvas(int x, int y) {
  return {std::clamp(x, 0, kCanvasWidth - 1), std::clamp(y, 0, kCanvasHeight - 1)};
}

// True when the pointer at `at` is far enough from its press at `start` to make a drag.
inline bool BeyondDragThreshold(const Point& start, const Point& at) {
  return std::abs(at.x - start.x) >= kDragThresholdPixels || std::abs(at.y - start.y) >= kDragThresholdPixels;
}

// The next key press that brings the screen closer to what the pointer at a point asks
// for, or none once the screen is there (or as close as its steps allow). It is asked
// again each time the screen waits, so it answers from the screen's state of that moment.
using PointerStep = std::function<std::optional<InputEvent>(Point)>;

// One area of a screen, in canvas pixels with both corners included.
struct PointerTarget {
  int left = 0;
  int top = 0;
  int right = -1;
  int bottom = -1;
  // A tap presses these keys in turn.
  std::vector<InputEvent> keys;
  // A tap steps towards what it points at (after `keys`).
  PointerStep tap;
  // Moving with the button held or the finger down, after a press inside the area, steps
  // towards the pointer's place.
  PointerStep drag;
  // Held down, the last of `keys` repeats like a held key.
  bool repeats = false;
  // A drawing area: a press inside it, and every move while it is held, draws a stroke
  // from the pointer's last place to its new one (from the press to itself at first), at
  // once and with no threshold, so the drawing follows every point of the path. The
  // screen is then asked for a pass, as by a key of the window.
  std::function<void(Point from, Point to)> stroke;
  // The mouse wheel over the area presses these, one press a notch.
  std::optional<InputEvent> wheelUp;
  std::optional<InputEvent> wheelDown;

  bool Contains(int x, int y) const { return x >= left && x <= right && y >= top && y <= bottom; }
};

// A target that presses `keys` when the area from (left, top) to (right, bottom) is tapped.
PointerTarget KeyArea(int left, int top, int right, int bottom, std::vector<InputEvent> keys);
// The key press of an ordinary character and of an extended key.
InputEvent CharacterPress(char code);
InputEvent ExtendedPress(int scanCode);

// The hit map of what the canvas shows. A screen fills it when it draws; a page drawn over
// a screen opens a layer that takes every pointer action until the page closes it.
class PointerTargets {
 public:
  // A new screen: no target, no layer.
  void Clear();
  void Add(PointerTarget target);
  // Opens a layer over the current targets; returns what Close needs to remove it.
  struct Layer {
    std::size_t size;
    std::size_t from;
  };
  Layer Open();
  void Close(Layer layer);

  // The topmost target of the open layer at (x, y), or nullptr.
  const PointerTarget* Hit(int x, int y) const;
  // Changes whenever the map is cleared or a layer opens or closes.
  std::uint64_t generation() const { return generation_; }
  std::size_t size() const { return targets_.size(); }

 private:
  std::vector<PointerTarget> targets_;
  std::size_t layerFrom_ = 0;
  std::uint64_t generation_ = 0;
};

// The pointer actions under way and the presses they still owe.
class PointerInput {
 public:
  // Pointer events, with the time they arrived on the platform's clock. True when the
  // event drew a stroke on a drawing area.
  bool OnEvent(const InputEvent& event, double nowSeconds);
  // True when a press at (x, y) would draw: the lesson link records such a press's path.
  bool DrawsAt(int x, int y) const;
  // The next press to hand over, or none. Call only when the screen waits and the press
  // before has been taken.
  std::optional<InputEvent> NextPress(double nowSeconds);
  // When a held key area next repeats; infinity when nothing is held.
  double WakeSeconds() const;
  bool idle() const { return actions_.empty(); }

  PointerTargets targets;

 private:
  struct Action {
    std::deque<InputEvent> keys;
    PointerStep tap;
    PointerStep drag;
    std::function<void(Point, Point)> stroke;
    Point start;
    Point at;
    bool held = false;
    bool dragged = false;
    bool started = false;
    bool tapDone = false;
    // A sequence of keys (7 and then a letter) goes on on the screen its first key opened.
    bool sequence = false;
    std::optional<InputEvent> repeatKey;
    double nextRepeatSeconds = 0;
    std::uint64_t generation = 0;
    int presses = 0;
  };
  // Drops what was aimed at a screen that has gone: actions not begun, and the steps of the
  // one under way (its remaining fixed keys still go to the screen it opened).
  void ForgetOldScreens();
  std::optional<InputEvent> NextOf(Action& action, double nowSeconds);

  std::deque<Action> actions_;
  std::uint64_t seenGeneration_ = 0;
};

}  // namespace fourierlab
