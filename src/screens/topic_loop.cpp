#include "screens/topic_loop.h"

#include <algorithm>
#include <cstdint>

#include "display/display.h"
#include "screens/topic_geometry.h"

namespace fourierlab {
namespace {

// The keys a topic screen may trap; the menu keeps F1 and F2 for the information pages.
constexpr int kScreenKeys[] = {trap::Up, trap::Left, trap::Right, trap::Down, trap::F12};

void ArmScreenKeys(Display& display, const std::vector<ScreenKey>& keys) {
  for (int key : kScreenKeys) {
    const auto bound = std::find_if(keys.begin(), keys.end(), [key](const ScreenKey& k) { return k.trapKey == key; });
    if (bound == keys.end()) {
      display.DisableKeyTrap(key);
      continue;
    }
    display.TrapKey(key, bound->handler);
    display.EnableKeyTrap(key);
  }
}

// Runs the handler of the screen's buffer key at the front of the buffer; false when the
// buffer is empty or its first key is not one of the screen's.
bool TakeTypedKey(Display& display, const TopicScreen& screen) {
  if (screen.typedKeys.empty() || display.keyBuffer.empty()) return false;
  for (const TypedKey& key : screen.typedKeys) {
    if (display.keyBuffer.front() != key.key) continue;
    display.ReadKey();
    key.handler();
    return true;
  }
  return false;
}

}  // namespace

void RunTopicLoop(Display& display, const TopicScreen& screen) {
  // A description still waiting for the keys to pause reads the screen's state, which
  // ends with the screen.
  struct DropDescription {
    Display& display;
    ~DropDescription() { display.DropPendingDescription(); }
  } dropDescription{display};
  ArmScreenKeys(display, screen.keys);
  if (screen.addHitMap) screen.addHitMap();
  display.OfferIdealCurve(screen.offersIdealCurve);
  display.lowerPlotHalfHeight = topic::kLowerPlot.zeroY - topic::kLowerPlot.top;
  for (;;) {
    // Another screen asked for from outside the keys: this one ends, and the menu opens it.
    if (display.askedScreen()) {
      display.OfferIdealCurve(false);
      return;
    }
    const std::uint64_t redrawsBefore = display.redrawRequests();
    screen.drawPass();
    // Alt+I during the pass: the pass may show part of the ideal curve, so it runs again.
    if (display.redrawRequests() != redrawsBefore) continue;
    if (screen.describe && display.describing) display.DescribeWhenQuiet(screen.describe);
    // A typed key of the screen pressed during the pass is taken now; a key that leaves the screen stays
    // in the buffer until the next press, as on every screen.
    if (TakeTypedKey(display, screen)) {
      if (screen.drawLivePanel) screen.drawLivePanel();
      continue;
    }
    const std::uint64_t pressesBefore = display.keyPresses();
    const std::uint64_t handlersBefore = display.handlerRuns();
    display.WaitForKeyPress();
    if (display.askedScreen()) continue;
    if (display.KeyWaiting() && TakeTypedKey(display, screen)) {
      if (screen.drawLivePanel) screen.drawLivePanel();
      continue;
    }
    if (display.KeyWaiting()) {
      display.OfferIdealCurve(false);
      if (!screen.leaveKeyInBuffer) display.DropTypedKeys();
      return;
    }
    // A window key that only asked for a pass is no edit: the live panel stays as it is.
    const bool onlyRedraw = display.keyPresses() == pressesBefore && display.handlerRuns() == handlersBefore;
    if (screen.drawLivePanel && !onlyRedraw) screen.drawLivePanel();
  }
}

}  // namespace fourierlab
