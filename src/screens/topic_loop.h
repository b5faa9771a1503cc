#pragma once
// The loop every interactive topic screen runs: a full pass, a wait for a key, and then
// either the way back to the menu, when an untrapped key waits in the buffer, or the
// screen's live panel and the next pass, when a trapped key's handler has run.

#include <functional>
#include <string>
#include <vector>

namespace fourierlab {

class Display;

// A key of the keyboard buffer that a screen takes for itself instead of leaving: its
// text as ReadKey returns it, and what it does.
struct ScreenKey {
  std::string key;
  std::function<void()> handler;
};

struct TopicLoop {
  // Plots, curves and bars; its poll points run the handlers of keys pressed meanwhile.
  std::function<void()> drawPass = {};
  // Drawn after a handled key, before the next pass; none when empty.
  std::function<void()> drawLivePanel = {};
  // The key that ends the screen stays in the buffer for the caller (the decomposition
  // choice reads it); otherwise every typed-ahead key is dropped, so the menu starts clean.
  bool leaveKeyInBuffer = false;
  // Alt+I shows the ideal curve over the lower plot (Display::idealCurveShown) while the
  // screen runs; leaving the screen takes it away.
  bool offersIdealCurve = false;
  // Keys that stay on the screen: each is read, its handler runs, and the live panel and
  // the next pass follow, as after a trapped key. Any other key ends the screen.
  std::vector<ScreenKey> keys = {};
};

// Returns when an untrapped key has ended the screen.
void RunTopicLoop(Display& display, const TopicLoop& loop);

}  // namespace fourierlab
