#pragma once
// The display and input layer: the only door of the screens to the machine. The program
// owns one Display over one platform and hands it to every screen. It has two halves:
// the Painter (display/painter.h), which draws on the canvas and knows nothing of keys or
// time, and the Display itself, which reads keys and the pointer, runs trapped keys'
// handlers, waits, sounds tones, listens and hands the painter's canvas to the platform.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "display/keys.h"
#include "display/number_format.h"
#include "display/listen.h"
#include "display/pointer.h"
#include "display/text.h"
#include "display/window_keys.h"
#include "display/painter.h"
#include "platform/canvas.h"
#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/platform.h"

namespace fourierlab {

// 1 / 18.2065 s: the period of the PC's timer, which counts delays and tone lengths.
inline constexpr double kTicksPerSecond = 18.2065;

class Display : public InputSink {
 public:
  explicit Display(Platform& platform);
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // The painter over the canvas: every drawing, the text grid and the fonts' text.
  Painter& painter() { return painter_; }
  const Painter& painter() const { return painter_; }

  // --- Line input (in the text grid) ---------------------------------------------------
  // Line input at the text cursor after the prompt; the typed number, 0 for no number.
  float InputNumber(const Text& prompt);

  // --- Keys --------------------------------------------------------------------------
  // The next key of the keyboard buffer: "", one character, or character 0 and a scan code.
  std::string ReadKey();
  bool KeyWaiting();
  void WaitForKeyPress();
  void TrapKey(int keyNumber, std::function<void()> handler);
  void EnableKeyTrap(int keyNumber);
  void DisableKeyTrap(int keyNumber);
  // A poll point: runs the handlers of pending armed keys. Cheap when nothing is pending.
  void PollKeyTraps() {
    if (trapsPending_ || --pollCountdown_ <= 0) PollSlow();
  }
  // How many poll points from here on would do nothing but count down (no trapped key
  // pending, no look at the platform due). A loop may pass that many with PassQuietPolls,
  // which has the same effect as reaching each of them, and keep its state in locals
  // between them.
  int QuietPolls() const { return trapsPending_ || pollCountdown_ <= 1 ? 0 : pollCountdown_ - 1; }
  void PassQuietPolls(int count) { pollCountdown_ -= count; }
  // Reads keys until the buffer stays empty, typed-ahead keys included.
  void DropTypedKeys();

  // The sleeping forms of the screens' polling loops ("read keys until one comes", "wait
  // until a key is waiting"): each is a loop of poll points that sleeps between events.
  std::string WaitForKey();
  void WaitUntilKeyWaiting();

  // --- Time and sound ----------------------------------------------------------------
  void Delay(double seconds);
  void PlayTone(double frequencyHz, int durationTicks);
  // Lets the queued tones sound, then ends the program (throws ProgramEnded).
  [[noreturn]] void EndProgram();

  // --- Listening (Alt+H) ---------------------------------------------------------------
  // The lower plot now shows the sum of `components`; an empty list means nothing to hear.
  void SetLowerPlotSignal(std::vector<SignalComponent> components);
  // The lower plot now shows the product of two sums (the multiplication screen).
  void SetLowerPlotProduct(const std::vector<SignalComponent>& first,
                           const std::vector<SignalComponent>& second);
  // What Alt+H plays instead of the lower plot's curve: the wave puzzle's target, which
  // its lower plot may not show. An empty list gives Alt+H back to the lower plot; the
  // menu empties it.
  void SetHeardSignal(std::vector<SignalComponent> components);
  // Plays two seconds of the sum of `components` now, as Alt+H does.
  void PlaySignal(const std::vector<SignalComponent>& components);

  // --- Continuous listening (Alt+L) -----------------------------------------------------
  // While it is on, the lower plot's curve sounds without end, and every change that a
  // screen reports with SetLowerPlotSignal is heard at once, crossfaded.
  bool listeningContinuously() const { return listeningContinuously_; }
  void ToggleContinuousListening();
  void StopContinuousListening();

  // --- The ideal curve (Alt+I) -----------------------------------------------------------
  // A screen that can draw the ideal curve over its lower plot offers it while it runs;
  // Alt+I then switches the curve on and off and asks for a new pass. Withdrawing the
  // offer switches the curve off.
  void OfferIdealCurve(bool offered);
  bool idealCurveShown() const { return idealCurveShown_; }
  // Passes asked for by keys of the window (Alt+I) and by strokes on a drawing area,
  // which no screen sees as a key.
  std::uint64_t redrawRequests() const { return redrawRequests_; }
  // Every key press so far, trapped or not, and every trapped key's handler that has run.
  std::uint64_t keyPresses() const { return pressCount_; }
  std::uint64_t handlerRuns() const { return handlerRuns_; }

  // One line beside the picture (Platform::ShowCaption); handed on only when it changes.
  void SetCaption(const std::string& text);

  // Text beside the picture for copying (Platform::OfferCopy); handed on only when it
  // changes. The menu takes it away.
  void OfferCopy(const std::string& text);

  // --- Sound brought in -------------------------------------------------------------------
  // A sound that arrived from the platform (a WAV file given to the page, a recording) is
  // handed to `onSound` once the platform has returned, as the keys of the window are;
  // the program's shell fills it in. Without it, sounds are dropped.
  std::function<void(const ArrivedSound&)> onSound;
  // Alt+M: records kRecordingSeconds from the microphone; the recording arrives as a
  // sound. Without a microphone, a sound that says so arrives at once.
  static constexpr double kRecordingSeconds = 2;
  void Record();
  // A screen asked for from outside the keys (the drawing screen, when a sound has
  // arrived): the waits of a topic screen and of the menu end, the topic screen ends as
  // a key that leaves it would, and the menu opens the screen of `menuKey`.
  void AskForScreen(char menuKey);
  char askedScreen() const { return askedScreen_; }
  // The asked-for screen's menu key, once; 0 when none was asked for.
  char TakeAskedScreen();

  // The program shows its main menu: listening ends, the ideal curve goes, and
  // onMenuShown runs (the browser page starts its lesson link anew there).
  void MenuShown();
  std::function<void()> onMenuShown;
  // A screen draws from the program's seed (the wave puzzle); the platform hears of it.
  void SeedUsed(std::uint64_t seed) { platform_.SeedUsed(seed); }

  // --- The layer itself ----------------------------------------------------------------
  Platform& platform() { return platform_; }
  // The picture the layer hands to the platform: the painter's canvas.
  Canvas& canvas() { return painter_.canvas(); }
  const Canvas& canvas() const { return painter_.canvas(); }

  void OnInput(const InputEvent& event) override;
  void OnSound(ArrivedSound sound) override;

  // Sleeps until input arrives or the deadline passes, presenting the picture first.
  void Sleep(double deadlineSeconds);
  // Delivers input that has already arrived and presents a long drawing now and then.
  void Pump();

  // What the lower plot of the current screen holds, for Alt+H.
  std::vector<SignalComponent> lowerPlotSignal;
  // Plays two seconds of the lower plot's curve. The sound is made once the clock moves
  // on or the program waits: a later Alt+H at the same moment cuts it before it sounds,
  // so a burst of them costs one sound.
  void Listen();
  // Alt+T: the lower plot's curve swept once from left to right as a pitch (audio_trace.h),
  // from the bottom of the plot to its top; the screens set how far that reaches from the
  // zero line.
  void Trace();
  double lowerPlotHalfHeight = 110;

  // --- Descriptions for a screen reader ---------------------------------------------------
  // What the screen shows, in words of its language, as named facts in reading order
  // ("screen", "selected", "shape", "series" ...). Describe hands the platform only the
  // facts that changed since the last call, or all of them when the screen changed (its
  // "screen" fact differs); DescribeAgain (Alt+D) hands over the whole screen once more.
  struct DescribedFact {
    std::string name;
    std::string text;
    // A long fact (the series read aloud) is said with the whole screen, not on each change.
    bool saidOnChange = true;
  };
  // Whether anything listens to the descriptions (--describe, the page's live region, a
  // test): only then do the screens work them out after each pass, and only then are they
  // handed on. Off, a key costs what it cost before there were descriptions.
  bool describing = false;
  void Describe(std::vector<DescribedFact> facts);
  // How long a screen's description after a pass waits for the keys to pause: 0 says it
  // at once (--describe, the tests); the page shows the picture first and works the words
  // out once no key has come for this long, so a run of keys is said once, as it ends.
  double describeQuietSeconds = 0;
  // Describe with the facts of `facts`, at once or once the keys pause; a later call or
  // Describe replaces one still waiting. DropPendingDescription forgets it (a screen that
  // ends, whose state `facts` reads, drops it).
  void DescribeWhenQuiet(std::function<std::vector<DescribedFact>()> facts);
  void DropPendingDescription() { pendingDescription_ = nullptr; }
  // One fact of the same screen that changed on its own (a prompt): said alone.
  void DescribeChange(const std::string& name, const std::string& text);
  void DescribeAgain();
  const std::vector<DescribedFact>& describedFacts() const { return described_; }

  // For a user who asks for less motion (--steady, the browser's prefers-reduced-motion):
  // the prompts that blink their question mark show it steadily, read keys as often.
  bool steadyPrompts = false;

  // The state of one trappable key (key numbers 1, 2, 11 to 14, 31); nullptr otherwise.
  enum class TrapState { Disarmed, Armed, Suspended };
  struct TrappableKey {
    TrapState state = TrapState::Disarmed;
    bool pending = false;
    std::function<void()> handler;
  };
  TrappableKey* Trappable(int keyNumber);

  // Tones queued or playing.
  std::size_t queuedTones() const { return toneEnds_.size(); }

  // The pointer: each screen's hit map (`pointer.targets`) and the presses its actions owe.
  PointerInput pointer;

  std::deque<std::string> keyBuffer;

 private:
  void RunPendingHandlers();
  void UpdatePendingFlag();
  void PollSlow();
  void DropFinishedTones(double now);
  // At a wait of the screen: hands over the next press a pointer action owes, once the
  // press before has been taken. True when it handed one over.
  bool HandOverPointerPress();
  // `deadlineSeconds`, or earlier when a held pointer key repeats before it and its press
  // can be handed over then.
  double PointerWake(double deadlineSeconds) const;

  // The keys of the window delivered by the platform, run once it has returned from
  // delivering input (never inside a backend's event handling); a closed window ends the
  // program there too.
  void RunWindowKeys();
  std::deque<WindowAction> windowActions_;
  bool quitRequested_ = false;

  Platform& platform_;
  Painter painter_;
  double lastPresent_ = -1;
  int pollCountdown_ = 1;
  bool trapsPending_ = false;
  std::uint64_t pressCount_ = 0;   // every key press, trapped or not
  std::uint64_t handlerRuns_ = 0;  // every handler that has returned
  // Trappable keys by key number 1, 2, 11 to 14, 31.
  std::array<TrappableKey, 7> traps_;
  // End times of the tones still queued or playing.
  std::deque<double> toneEnds_;
  double lastToneEnd_ = 0;
  // Continuous listening: on or off, and the curve the loop plays now.
  void FollowLowerPlot();
  bool listeningContinuously_ = false;
  bool loopPlaying_ = false;
  std::vector<SignalComponent> loopSignal_;
  std::vector<SignalComponent> heardSignal_;
  // An Alt+H not made into sound yet: when it came and the curve it plays.
  void PlayPendingListen();
  bool listenPending_ = false;
  std::uint64_t inputEvents_ = 0;  // every event the platform delivered
  double listenAt_ = 0;
  std::vector<SignalComponent> listenSignal_;
  // The ideal curve.
  bool idealCurveOffered_ = false;
  bool idealCurveShown_ = false;
  std::uint64_t redrawRequests_ = 0;
  std::string caption_;
  std::string copyText_;
  // Sounds delivered by the platform, handed to onSound by RunWindowKeys.
  std::deque<ArrivedSound> arrivedSounds_;
  char askedScreen_ = 0;
  std::vector<DescribedFact> described_;
  std::function<std::vector<DescribedFact>()> pendingDescription_;
  double pendingDescriptionAt_ = 0;
  // Says the description waiting for the keys to pause, if there is one.
  void DescribePending();
};

}  // namespace fourierlab
