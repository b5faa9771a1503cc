// The keyboard buffer and the trapped keys.
#include <limits>

#include "display/display.h"
#include "display/display_state.h"

namespace fourierlab {

std::string ReadKey() {
  PollKeyTraps();
  Display& display = CurrentDisplay();
  display.Pump();
  if (display.keyBuffer.empty()) return "";
  std::string key = std::move(display.keyBuffer.front());
  display.keyBuffer.pop_front();
  return key;
}

bool KeyWaiting() {
  PollKeyTraps();
  Display& display = CurrentDisplay();
  display.Pump();
  return !display.keyBuffer.empty();
}

void WaitForKeyPress() {
  Display& display = CurrentDisplay();
  PollKeyTraps();
  const std::uint64_t pressesBefore = display.pressCount;
  const std::uint64_t handlersBefore = display.handlerRuns;
  for (;;) {
    if (display.pressCount != pressesBefore) {
      // A trapped key that ended the wait has its handler run before the logic goes on.
      PollKeyTraps();
      return;
    }
    display.Sleep(std::numeric_limits<double>::infinity());
    PollKeyTraps();
    if (display.handlerRuns != handlersBefore) return;
  }
}

std::string WaitForKey() {
  Display& display = CurrentDisplay();
  for (;;) {
    std::string key = ReadKey();
    if (!key.empty()) return key;
    display.Sleep(std::numeric_limits<double>::infinity());
  }
}

void WaitUntilKeyWaiting() {
  Display& display = CurrentDisplay();
  while (!KeyWaiting()) display.Sleep(std::numeric_limits<double>::infinity());
}

void TrapKey(int keyNumber, std::function<void()> handler) {
  Display& display = CurrentDisplay();
  if (Display::TrappableKey* key = display.Trappable(keyNumber)) key->handler = std::move(handler);
  display.UpdatePendingFlag();
}

void EnableKeyTrap(int keyNumber) {
  Display& display = CurrentDisplay();
  if (Display::TrappableKey* key = display.Trappable(keyNumber);
      key && key->state == Display::TrapState::Disarmed)
    key->state = Display::TrapState::Armed;
  display.UpdatePendingFlag();
}

void DisableKeyTrap(int keyNumber) {
  Display& display = CurrentDisplay();
  if (Display::TrappableKey* key = display.Trappable(keyNumber)) {
    key->state = Display::TrapState::Disarmed;
    key->pending = false;
  }
  display.UpdatePendingFlag();
}

}  // namespace fourierlab
