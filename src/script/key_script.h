#pragma once
// Key scripts of the headless runner: blank-separated tokens such as
// "1 Down*3 text:12 Return wait:0.5 shot:square.png", and pointer actions in canvas
// pixels: "click:X,Y", "drag:X1,Y1,X2,Y2", "stroke:X1,Y1,X2,Y2,..." (a press moved through
// every point at once), "wheel:X,Y,N" (N notches, negative towards the
// user).

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/pointer.h"
#include "platform/key_timeline.h"
#include "state/language.h"

namespace fourierlab {

// The most presses one script may hold, so a typo like Down*99999999999 cannot run for
// days.
inline constexpr long kMaxScriptPresses = 1000000;
// The most points one stroke: token holds (a slow stroke across the whole plot).
inline constexpr std::size_t kMaxStrokePoints = 4000;
inline constexpr double kMaxWaitSeconds = 86400;
// The longest a script may run in virtual time: two days, so the longest wait fits with
// keys around it. Virtual time is cheap but not free (the menu's prompt blinks through
// it), and this keeps every run within a fraction of a second of waiting.
inline constexpr double kMaxScriptSeconds = 2 * 86400;

// The steps of `script`, or nullopt with a message naming the bad token in *error, in
// the language `messages` (English unless asked for another).
std::optional<std::vector<ScriptStep>> ParseKeyScript(std::string_view script, std::string* error,
                                                      Language messages = Language::English);

// Reads `script` token by token and calls `add` with each step, a repeated key once with
// its count (Down*1000: the press and 1000), so nothing need be held in full. `presses`
// counts on from its value, and the script fails as soon as the count passes
// kMaxScriptPresses; false with a message naming the bad token in *error.
bool ReadKeyScript(std::string_view script, const std::function<void(const ScriptStep&, long)>& add, long& presses,
                   std::string* error, Language messages = Language::English);

// The timeline of `script` with its presses `keyGapSeconds` apart, or nullopt with a
// message naming the bad token in *error.
std::optional<KeyTimeline> ParseKeyTimeline(std::string_view script, double keyGapSeconds, std::string* error,
                                            Language messages = Language::English);

// The event a key name stands for ("Return", "F1", "Up", "a" ...), if any.
std::optional<InputEvent> KeyFromName(std::string_view name);

// The number that `text` is in full, in the decimal form of wait: and --key-gap.
std::optional<double> ParseDecimalNumber(std::string_view text);

// The token that presses `event` again ("Down", "Return", "a", "ä" ...), if a script can
// press it: KeyFromName(*TokenOfKey(e)) gives e back.
std::optional<std::string> TokenOfKey(const InputEvent& event);

// The pointer's actions as the tokens that do them again: a tap as click:X,Y, a press
// moved by less than the display's drag threshold and let go as a click at the press, a
// press moved further as a drag from the press to where it ended (on the canvas's edge
// when it left the canvas), the wheel as wheel:X,Y,N. Fed every pointer event in turn, it
// yields each action's token once the action is finished. The wheel turned during a press
// acts after the press's tap and before its drag, which steps back to the pointer: it
// follows a click, and a drag leaves it out.
class PointerTokens {
 public:
  // Where a press draws (a drawing area of the screen shown): such a press is recorded
  // with every point of its path, as stroke:X1,Y1,X2,Y2,...; none when empty.
  std::function<bool(int x, int y)> drawsAt;
  // The tokens that `event` finishes (none while a press is held).
  std::vector<std::string> Add(const InputEvent& event);
  // The screen has gone (the menu is shown): the display drops a held press, and so does
  // the record.
  void Forget() { held_.reset(); }

 private:
  struct Press {
    Point start;
    Point at;
    bool dragged = false;
    std::vector<std::string> wheels;
    bool stroke = false;
    std::vector<Point> path;
  };
  // The tokens of the held press, which ends.
  std::vector<std::string> Finish();

  std::optional<Press> held_;
};

// The pauses a lesson's record keeps. The record replays its actions one key gap apart;
// where the user left more time before an action (a key press, or the press that began a
// tap, drag or wheel turn) than a key gap after the end of the action before, a wait:
// token gives the replay that time too, so that a screen the action before opened (the
// menu's "Rechteck" opens the decomposition through two keys the menu reads in turn)
// stands when the next action comes. Pauses are kept to a tenth of a second, the shortest
// kept is kShortestKeptPauseSeconds and the longest kLongestKeptPauseSeconds.
class LessonPauses {
 public:
  static constexpr double kShortestKeptPauseSeconds = 0.25;
  static constexpr double kLongestKeptPauseSeconds = 5;
  explicit LessonPauses(double keyGapSeconds) : gapSeconds_(keyGapSeconds) {}
  // The menu is shown: the record starts anew from now.
  void Restart(double nowSeconds);
  // A key is pressed, or a pointer event happens, at `nowSeconds`.
  void ActionStarted(double nowSeconds);
  void PointerEvent(const InputEvent& event, double nowSeconds);
  // The wait: token to put before the action that started last, if its pause counts.
  std::optional<std::string> WaitBeforeAction() const;
  // The action's tokens are recorded: the next pause counts from here.
  void ActionEnded(double nowSeconds);

 private:
  double gapSeconds_;
  double lastEndSeconds_ = 0;
  double startSeconds_ = 0;
  bool held_ = false;
};

}  // namespace fourierlab
