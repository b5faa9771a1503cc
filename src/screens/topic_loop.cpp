#include "screens/topic_loop.h"

#include <cstdint>

#include "display/display.h"

namespace fourierlab {
namespace {

// Runs the handler of the screen key at the front of the buffer; false when the buffer
// is empty or its first key is not one of the screen's.
bool TakeScreenKey(Display& display, const TopicLoop& loop) {
  if (loop.keys.empty() || display.keyBuffer.empty()) return false;
  for (const ScreenKey& key : loop.keys) {
    if (display.keyBuffer.front() != key.key) continue;
    display.ReadKey();
    key.handler();
    return true;
  }
  return false;
}

}  // namespace

void RunTopicLoop(Display& display, const TopicLoop& loop) {
  display.OfferIdealCurve(loop.offersIdealCurve);
  for (;;) {
    const std::uint64_t redrawsBefore = display.redrawRequests();
    loop.drawPass();
    // Alt+I during the pass: the pass may show part of the ideal curve, so it runs again.
    if (display.redrawRequests() != redrawsBefore) continue;
    // A screen key typed during the pass is taken now; a key that leaves the screen stays
    // in the buffer until the next press, as on every screen.
    if (TakeScreenKey(display, loop)) {
      if (loop.drawLivePanel) loop.drawLivePanel();
      continue;
    }
    const std::uint64_t pressesBefore = display.keyPresses();
    const std::uint64_t handlersBefore = display.handlerRuns();
    display.WaitForKeyPress();
    if (display.KeyWaiting() && TakeScreenKey(display, loop)) {
      if (loop.drawLivePanel) loop.drawLivePanel();
      continue;
    }
    if (display.KeyWaiting()) {
      display.OfferIdealCurve(false);
      if (!loop.leaveKeyInBuffer) display.DropTypedKeys();
      return;
    }
    // A window key that only asked for a pass is no edit: the live panel stays as it is.
    const bool onlyRedraw = display.keyPresses() == pressesBefore && display.handlerRuns() == handlersBefore;
    if (loop.drawLivePanel && !onlyRedraw) loop.drawLivePanel();
  }
}

}  // namespace fourierlab
