// The keyboard buffer and the trapped keys.
#include <limits>

#include "display/display.h"

namespace fourierlab {

std::string Display::ReadKey() {
  PollKeyTraps();
  Pump();
  // A screen that reads the keyboard waits for a key: a pointer action's next press is
  // due, as a key that has just arrived would be read now.
  if (keyBuffer.empty() && HandOverPointerPress()) PollKeyTraps();
  if (keyBuffer.empty()) return "";
  std::string key = std::move(keyBuffer.front());
  keyBuffer.pop_front();
  return key;
}

bool Display::KeyWaiting() {
  PollKeyTraps();
  Pump();
  return !keyBuffer.empty();
}

void Display::WaitForKeyPress() {
  PollKeyTraps();
  const std::uint64_t pressesBefore = pressCount_;
  const std::uint64_t handlersBefore = handlerRuns_;
  const std::uint64_t redrawsBefore = redrawRequests_;
  for (;;) {
    if (pressCount_ != pressesBefore) {
      // A trapped key that ended the wait has its handler run before the logic goes on.
      PollKeyTraps();
      return;
    }
    if (HandOverPointerPress()) continue;
    Sleep(PointerWake(std::numeric_limits<double>::infinity()));
    PollKeyTraps();
    if (handlerRuns_ != handlersBefore || redrawRequests_ != redrawsBefore) return;
  }
}

std::string Display::WaitForKey() {
  for (;;) {
    std::string key = ReadKey();
    if (!key.empty()) return key;
    if (HandOverPointerPress()) continue;
    Sleep(PointerWake(std::numeric_limits<double>::infinity()));
  }
}

void Display::WaitUntilKeyWaiting() {
  while (!KeyWaiting()) {
    if (HandOverPointerPress()) continue;
    Sleep(PointerWake(std::numeric_limits<double>::infinity()));
  }
}

void Display::TrapKey(int keyNumber, std::function<void()> handler) {
  if (TrappableKey* key = Trappable(keyNumber)) key->handler = std::move(handler);
  UpdatePendingFlag();
}

void Display::EnableKeyTrap(int keyNumber) {
  if (TrappableKey* key = Trappable(keyNumber);
      key && key->state == TrapState::Disarmed)
    key->state = TrapState::Armed;
  UpdatePendingFlag();
}

void Display::DisableKeyTrap(int keyNumber) {
  if (TrappableKey* key = Trappable(keyNumber)) {
    key->state = TrapState::Disarmed;
    key->pending = false;
  }
  UpdatePendingFlag();
}

void Display::DropTypedKeys() {
  // The keys typed ahead only: what a pointer action still owes is not typed yet.
  for (;;) {
    PollKeyTraps();
    Pump();
    if (keyBuffer.empty()) return;
    keyBuffer.pop_front();
  }
}

}  // namespace fourierlab
