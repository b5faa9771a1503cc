#include "screens/topic_loop.h"

#include "display/display.h"

namespace fourierlab {

void RunTopicLoop(Display& display, const TopicLoop& loop) {
  for (;;) {
    loop.drawPass();
    display.WaitForKeyPress();
    if (display.KeyWaiting()) {
      if (!loop.leaveKeyInBuffer) display.DropTypedKeys();
      return;
    }
    if (loop.drawLivePanel) loop.drawLivePanel();
  }
}

}  // namespace fourierlab
