/*
 * Turns pointer actions into the key presses that the screens already handle. Some functions
 * register rectangles in the display's hit map; the others work out which bar is meant and the
 * single press that leads one step nearer to it, or none once no press helps.
 */
#include "screens/pointer_areas.h"

#include <cmath>
#include <limits>

#include "display/font.h"
#include "platform/canvas.h"
#include "screens/topic_geometry.h"
#include "state/constants.h"

namespace fourierlab {
namespace {

// How far left or right of a spectrum bar a tap still takes that bar.
constexpr int kBarReachPixels = 4;

}  // namespace

void AddTextArea(Display& d, Point at, const Font& font, const Text& text, std::vector<InputEvent> keys,
                 int padding) {
  const int width = TextAdvance(font, text.codes(), 1);
  const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
  // Both edges are inclusive, hence the - 1: text 40 wide at x 100 with padding 2 covers columns
  // 98 to 141.
  d.pointer.targets.Add(
      KeyArea(x - padding, y - padding, x + width - 1 + padding, y + font.height - 1 + padding, std::move(keys)));
}

PointerTargets::Layer OpenTapToContinue(Display& d) {
  const PointerTargets::Layer layer = d.pointer.targets.Open();
  d.pointer.targets.Add(KeyArea(0, 0, kCanvasWidth - 1, kCanvasHeight - 1, {CharacterPress(' ')}));
  return layer;
}

std::optional<InputEvent> StepTowards(float value, float goal, float step, float lower, float upper) {
  // Written as !(step > 0) so that a NaN step is refused along with zero and negative ones.
  if (!std::isfinite(value) || !std::isfinite(goal) || !(step > 0)) return std::nullopt;
  const float distance = std::fabs(value - goal);
  // Clamped first, so a shortened last step to a limit is judged by where it really ends. From 1.0
  // with step 0.1, goal 1.04 gives no press: 1.1 would be 0.06 away instead of 0.04.
  const float raised = std::min(value + step, upper);
  const float lowered = std::max(value - step, lower);
  // Only a press that brings the bar strictly closer: so a drag always comes to rest.
  if (value < upper && std::fabs(raised - goal) < distance - 1e-4f) return ExtendedPress(scan::Up);
  if (value > lower && std::fabs(lowered - goal) < distance - 1e-4f) return ExtendedPress(scan::Down);
  return std::nullopt;
}

void AddSpectrumArea(Display& d, SpectrumArea area) {
  PointerTarget target;
  target.left = area.left;
  target.right = area.right;
  target.top = area.top;
  target.bottom = area.bottom;
  target.tap = std::move(area.selectTowards);
  target.drag = std::move(area.amplitudeTowards);
  target.wheelUp = ExtendedPress(scan::Up);
  target.wheelDown = ExtendedPress(scan::Down);
  d.pointer.targets.Add(std::move(target));
}

std::optional<int> SeriesBarAt(double x) {
  constexpr int base = topic::kBarBaseX, spacing = topic::kBarSpacing;
  // Rounds to the nearest bar, then checks the reach: with bars at 460 and 470, x 464 still gives
  // order 1, while 465 rounds to order 2 but lies 5 pixels off and gives none.
  const int order = static_cast<int>(std::lround((x - base) / static_cast<double>(spacing)));
  if (order < 1 || order > kHarmonicCount) return std::nullopt;
  if (std::fabs(x - (base + spacing * order)) > kBarReachPixels) return std::nullopt;
  return order;
}

std::optional<InputEvent> SelectTowards(float selected, int goal, float step) {
  if (!(step > 0) || !std::isfinite(selected)) return std::nullopt;
  const float gap = static_cast<float>(goal) - selected;
  if (std::fabs(gap) < 1e-4f) return std::nullopt;
  // Only goals the step can reach from here; the others are not on this screen.
  const float steps = gap / step;
  // From order 1 with step 2, goal 5 is 2 steps away and gives Right; goal 4 is 1.5 steps away and
  // gives none.
  if (std::fabs(steps - std::nearbyint(steps)) > 1e-3f) return std::nullopt;
  return ExtendedPress(gap > 0 ? scan::Right : scan::Left);
}

}  // namespace fourierlab
