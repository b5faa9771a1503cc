#pragma once
// The one interface through which the display layer reaches a machine. Three
// implementations exist: headless (virtual time, key scripts, PNG and WAV out), SDL (a
// desktop window with sound) and web (a browser page).

#include <cstdint>
#include <string>
#include <vector>

namespace fourierlab {

class Canvas;

// One input event as the platform delivers it.
struct InputEvent {
  enum class Kind {
    Character,  // an ordinary key: `code` is its code-page-437 code (RETURN 13, ESC 27 ...)
    Extended,   // a function, cursor or editing key, or Alt with a letter: `code` is its
                // scan code (AltLetterScanCode for Alt+letter)
    Modifier,   // Shift, Ctrl or Alt alone: a key press that fills no buffer
    Quit,       // the user closed the window: the program ends when the platform returns
    Pointer,    // the mouse, a finger or a pen: `pointer` says what it did at (x, y)
  };
  // What the pointer did. Tap is a press and a release at one place at once; Wheel turns
  // the mouse wheel by `code` notches (positive away from the user, negative towards).
  enum class PointerAction { Down, Move, Up, Tap, Wheel };
  Kind kind;
  int code = 0;
  PointerAction pointer = PointerAction::Down;
  // Canvas pixels for Pointer events. The platform maps its window or page coordinates
  // through its scaling and delivers no pointer event off the canvas except Move and Up.
  int x = 0;
  int y = 0;
};

// A pointer event at canvas pixel (x, y).
inline InputEvent PointerEvent(InputEvent::PointerAction action, int x, int y, int code = 0) {
  InputEvent event{InputEvent::Kind::Pointer, code};
  event.pointer = action;
  event.x = x;
  event.y = y;
  return event;
}

// A sound that reached the machine for the program: a WAV file the user gave it (dropped
// on the page or chosen there) or a recording from the microphone.
struct ArrivedSound {
  enum class Source { File, Recording };
  Source source = Source::File;
  // A file: its bytes (as far as the platform read them), and its name as the user knows it.
  std::vector<std::uint8_t> waveFile;
  std::string name;
  // A recording: its samples (mono, -1 to 1) at `sampleRate`.
  int sampleRate = 0;
  std::vector<float> samples;
  // A recording that could not be made: no microphone, or no permission to use it.
  bool noMicrophone = false;
};

// Receives the events a platform delivers.
class InputSink {
 public:
  virtual ~InputSink() = default;
  virtual void OnInput(const InputEvent& event) = 0;
  // A sound arrived. Delivered like an input event, from PollInput and WaitForInput (and
  // it ends a wait as one does).
  virtual void OnSound(ArrivedSound sound) { (void)sound; }
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Seconds since start on the platform's steady clock. Never goes backwards. Under the
  // headless platform the clock is virtual and advances only inside WaitForInput.
  virtual double NowSeconds() = 0;

  // Delivers the input events that have already arrived, without blocking. Called from
  // the poll points of the screen logic, so it must be cheap when nothing happened.
  virtual void PollInput(InputSink& sink) = 0;

  // Sleeps until at least one input event arrives or NowSeconds() reaches
  // `deadlineSeconds` (which may be infinite), then delivers the events that have
  // arrived and returns. Costs no CPU while it sleeps. May throw ScriptFinished (headless).
  virtual void WaitForInput(InputSink& sink, double deadlineSeconds) = 0;

  // Hands the current picture to the user. Called by the layer before it starts to wait
  // and at most about every 16 ms from poll points while a long drawing runs.
  virtual void Present(const Canvas& canvas) = 0;

  // Schedules a square-wave tone of `frequencyHz` from `startSeconds` (on the
  // NowSeconds() clock, never in the past) for `durationSeconds`. Returns at once; the
  // layer keeps the tones of one queue back to back and never overlapping.
  virtual void ScheduleTone(int frequencyHz, double startSeconds, double durationSeconds) = 0;

  // The rate at which PlaySamples expects its samples.
  virtual int OutputSampleRate() const { return 44100; }

  // Plays `samples` (mono, -1 to 1, at OutputSampleRate()) from `startSeconds` on the
  // NowSeconds() clock, mixed with the tones. A later call replaces what an earlier one
  // still has to play. Returns at once. Platforms without sound ignore it.
  virtual void PlaySamples(double startSeconds, std::vector<float> samples) {
    (void)startSeconds;
    (void)samples;
  }

  // Called with true when the program starts to wait for a typed line (a number) and with
  // false when the line is finished, so that a touch screen can offer its keyboard.
  // Returns at once. Platforms with a keyboard of their own ignore it.
  virtual void ExpectTyping(bool typing) { (void)typing; }
  // Plays `period` (mono, -1 to 1, at OutputSampleRate()) over and over from
  // `startSeconds` on the NowSeconds() clock, mixed with the tones and the samples, until
  // the next call, which crossfades to its own period within kLoopCrossfadeSeconds
  // (platform/loop_voice.h); an empty period fades to silence. Positions in the period
  // count from the platform's first sample, so periods of one fundamental meet in phase.
  // Returns at once. Platforms without sound ignore it.
  virtual void PlayLoop(double startSeconds, std::vector<float> period) {
    (void)startSeconds;
    (void)period;
  }

  // Shows one line of text (UTF-8) beside the picture: in the window's title, under the
  // browser's canvas, in the headless runner's report. An empty text takes it away.
  // Called only when the text changes. Returns at once.
  virtual void ShowCaption(const std::string& text) { (void)text; }

  // Speaks a description of what the screen shows or of what changed on it (UTF-8, one
  // or more sentences), for a screen reader: the runner and the window print it on
  // standard output when asked to (--describe), the browser page puts it into its live
  // region. Called only when there is something new to say. Returns at once.
  virtual void Describe(const std::string& text) { (void)text; }

  // Starts a recording of about `seconds` from the machine's microphone and returns at
  // once with true; the recording arrives later as a sound (InputSink::OnSound), or, when
  // it cannot be made after all (no permission), a sound that says so. False when the
  // platform has no microphone to record from.
  virtual bool StartRecording(double seconds) {
    (void)seconds;
    return false;
  }

  // Offers `text` (UTF-8, lines ending in a line feed) for copying beside the picture:
  // the drawing screen's table of harmonics. The browser page shows it with a button that
  // copies it; the other platforms ignore it. An empty text takes it away. Called only
  // when the text changes. Returns at once.
  virtual void OfferCopy(const std::string& text) { (void)text; }

  // Called when a screen starts to draw from the program's seed (the wave puzzle's
  // targets). Returns at once. The browser page puts the seed into its lesson link, so
  // the link replays the same targets; the other platforms ignore it.
  virtual void SeedUsed(std::uint64_t seed) { (void)seed; }

  // Called once when the program ends, after its last picture has been presented and its
  // tones have sounded; ProgramEnded is thrown when it returns. The browser page cannot
  // close itself: it says that the program has ended and never returns (it sleeps until
  // a key loads the page again). The other platforms return at once.
  virtual void ProgramEnding() {}
};

// Thrown by the headless platform when its key script has run out: the runner then
// writes its files. Thrown by the layer's EndProgram as ProgramEnded.
struct ScriptFinished {};
struct ProgramEnded {};

}  // namespace fourierlab
