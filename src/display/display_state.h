#pragma once
// The state behind the operations of display.h: canvas, text cursor, ink, keyboard
// buffer, key traps and tone queue. One Display is installed at a time.

#include <array>
#include <deque>
#include <functional>
#include <string>

#include "platform/canvas.h"
#include "display/listen.h"
#include "platform/platform.h"

namespace fourierlab {

class Display : public InputSink {
 public:
  explicit Display(Platform& platform);
  ~Display() override;
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // Makes this the display the operations of display.h work on.
  void Install();

  Platform& platform() { return platform_; }
  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }

  // Characters drawn that had no glyph in their font (0 when every text was drawable).
  int missingGlyphs() const { return missingGlyphs_; }
  void CountMissingGlyph() { ++missingGlyphs_; }

  void OnInput(const InputEvent& event) override;

  // --- used by the operations --------------------------------------------------------
  int ink = 15;
  int cursorRow = 1;
  int cursorColumn = 1;

  enum class TrapState { Disarmed, Armed, Suspended };
  struct TrappableKey {
    TrapState state = TrapState::Disarmed;
    bool pending = false;
    std::function<void()> handler;
  };
  TrappableKey* Trappable(int keyNumber);
  void RunPendingHandlers();
  void UpdatePendingFlag();

  std::deque<std::string> keyBuffer;
  std::uint64_t pressCount = 0;    // every key press, trapped or not
  std::uint64_t handlerRuns = 0;   // every handler that has returned

  // Sleeps until input arrives or the deadline passes, presenting the picture first.
  void Sleep(double deadlineSeconds);
  // Delivers input that has already arrived and presents a long drawing now and then.
  void Pump();

  // What the lower plot of the current screen holds, for Alt+H.
  std::vector<SignalComponent> lowerPlotSignal;
  // Plays two seconds of the lower plot's curve.
  void Listen();

  // End times of the tones still queued or playing.
  std::deque<double> toneEnds;
  double lastToneEnd = 0;

 private:
  Platform& platform_;
  Canvas canvas_;
  int missingGlyphs_ = 0;
  double lastPresent_ = -1;
  // Trappable keys by key number 1, 2, 11 to 14, 31.
  std::array<TrappableKey, 7> traps_;
  Display* previous_ = nullptr;
};

// The installed display; tests use it to look at the canvas.
Display& CurrentDisplay();

}  // namespace fourierlab
