#include "screens/topic_loop.h"

#include <cstdint>

#include "display/display.h"

namespace fourierlab {

void RunTopicLoop(Display& display, const TopicLoop& loop) {
  display.OfferIdealCurve(loop.offersIdealCurve);
  for (;;) {
    const std::uint64_t redrawsBefore = display.redrawRequests();
    loop.drawPass();
    // Alt+I during the pass: the pass may show part of the ideal curve, so it runs again.
    if (display.redrawRequests() != redrawsBefore) continue;
    const std::uint64_t pressesBefore = display.keyPresses();
    const std::uint64_t handlersBefore = display.handlerRuns();
    display.WaitForKeyPress();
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
