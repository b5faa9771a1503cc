#pragma once
// The areas of the screens that a tap, a drag or the mouse wheel can use, and the rules
// by which they step towards what the pointer shows. Each screen fills the display's hit
// map with these when it draws.

#include <functional>
#include <optional>
#include <vector>

#include "display/display.h"
#include "display/text.h"

namespace fourierlab {

struct Program;

// A tap on `text` as DrawText draws it at `at` in `font` (one pixel between characters)
// presses `keys`; the area reaches `padding` pixels beyond the glyphs on every side.
void AddTextArea(Display& d, Point at, const Font& font, const Text& text, std::vector<InputEvent> keys,
                 int padding = 2);

// A layer over the screen on which a tap anywhere presses Space: the information pages
// and the brand line pause end with a tap as with a key.
PointerTargets::Layer OpenTapToContinue(Display& d);

// The press of Up or Down that brings `value` closer to `goal` by one `step`, within
// `lower` and `upper`; none when no press would bring it closer.
std::optional<InputEvent> StepTowards(float value, float goal, float step, float lower, float upper);

// The spectrum panel of a topic screen from x 453 to 639 and from `top` to `bottom`.
// A tap selects the bar that `selectTowards` makes of the tap's x; dragging up or down
// then steps the selected amplitude towards the pointer's height, as `amplitudeTowards`
// says; the wheel presses Up and Down.
struct SpectrumArea {
  int left = 453;
  int right = 639;
  int top = 17;
  int bottom = 240;
  PointerStep selectTowards;
  PointerStep amplitudeTowards;
};
void AddSpectrumArea(Display& d, SpectrumArea area);

// The order of the series bar at pixel column x (bars at 450 + 10·n), when x is within
// a few pixels of one of the orders 1 to 17.
std::optional<int> SeriesBarAt(double x);

// The Left or Right press that moves a selection standing at `selected` towards `goal`
// by `step`, or none when it is there or cannot get there.
std::optional<InputEvent> SelectTowards(float selected, int goal, float step);

}  // namespace fourierlab
