#pragma once
// The loop every interactive topic screen runs: a full pass, a wait for a key, and then
// either the way back to the menu, when an untrapped key waits in the buffer, or the
// screen's live panel and the next pass, when a trapped key's handler has run.
//
// A screen declares itself in one TopicScreen: its keys and their handlers, its hit map,
// its pass and its live panel. A new screen is a new descriptor and its drawing.

#include <functional>
#include <string>
#include <vector>

#include "display/display.h"

namespace fourierlab {

class Display;

// A trappable key of the screen (trap::Up, trap::F12 ...) and what it does. A handler
// changes the program's state only; the next pass shows the change.
struct ScreenKey {
  int trapKey;
  std::function<void()> handler;
};

// A key of the keyboard buffer that a screen takes for itself instead of leaving (the
// drawing screen's shapes): its text as ReadKey returns it, and what it does.
struct TypedKey {
  std::string key;
  std::function<void()> handler;
};

struct TopicScreen {
  // The cursor keys and F12 that the screen traps; those it leaves out are disarmed, so
  // they end the screen like any other key.
  std::vector<ScreenKey> keys = {};
  // Fills the hit map after the screen's fixed parts are drawn (the hit map is empty then).
  std::function<void()> addHitMap = {};
  // Plots, curves and bars; its poll points run the handlers of keys pressed meanwhile.
  std::function<void()> drawPass = {};
  // Drawn after a handled key, before the next pass; none when empty.
  std::function<void()> drawLivePanel = {};
  // The key that ends the screen stays in the buffer for the caller (the decomposition
  // choice reads it); otherwise every typed-ahead key is dropped, so the menu starts clean.
  bool leaveKeyInBuffer = false;
  // The screen in words after each pass (screen_descriptions.h); none when empty.
  std::function<std::vector<Display::DescribedFact>()> describe = {};
  // Alt+I shows the ideal curve over the lower plot (Display::idealCurveShown) while the
  // screen runs; leaving the screen takes it away.
  bool offersIdealCurve = false;
  // Keys of the buffer that stay on the screen: each is read, its handler runs, and the
  // live panel and the next pass follow, as after a trapped key. Any other key ends the
  // screen.
  std::vector<TypedKey> typedKeys = {};
};

// Arms the screen's keys, fills its hit map and runs its loop. Returns when an untrapped
// key has ended the screen.
void RunTopicLoop(Display& display, const TopicScreen& screen);

}  // namespace fourierlab
