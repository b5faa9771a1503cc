#pragma once
// Test helpers: a display over the headless platform, and whole-program scenarios driven
// by a key script.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/program.h"
#include "display/display.h"
#include "state/program.h"
#include "platform/headless/headless_platform.h"
#include "script/key_script.h"

namespace fourierlab::testing {

// The headless platform, failing a test whose program waits again and again until a time
// already passed with no input between: it would spin for ever instead of ending.
class SpinCheckedPlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  static constexpr long kMostEmptyWaits = 100000;

  void PollInput(InputSink& sink) override {
    InputCounter counter(sink, events_);
    HeadlessPlatform::PollInput(counter);
  }
  void WaitForInput(InputSink& sink, double deadlineSeconds) override {
    const double before = NowSeconds();
    const long eventsBefore = events_;
    InputCounter counter(sink, events_);
    HeadlessPlatform::WaitForInput(counter, deadlineSeconds);
    if (NowSeconds() != before || events_ != eventsBefore) {
      emptyWaits_ = 0;
    } else if (++emptyWaits_ > kMostEmptyWaits) {
      throw std::runtime_error("the program waits again and again at " + std::to_string(before) +
                               " s of virtual time without time passing: it would never end");
    }
  }

 private:
  class InputCounter : public InputSink {
   public:
    InputCounter(InputSink& sink, long& events) : sink_(sink), events_(events) {}
    void OnInput(const InputEvent& event) override {
      ++events_;
      sink_.OnInput(event);
    }
    void OnSound(ArrivedSound sound) override {
      ++events_;
      sink_.OnSound(std::move(sound));
    }

   private:
    InputSink& sink_;
    long& events_;
  };
  long events_ = 0;
  long emptyWaits_ = 0;
};

// A display and a program over a headless platform with the given key script; for tests of
// single operations or of one screen called directly.
class HeadlessDisplay {
 public:
  explicit HeadlessDisplay(const std::string& keys = "", double keyGapSeconds = 1,
                           Language language = Language::German)
      : platform_(Parse(keys), keyGapSeconds), display_(platform_), program_(display_, TextsOf(language)) {
    // The tests read what a screen reader would be told.
    display_.describing = true;
  }
  SpinCheckedPlatform& platform() { return platform_; }
  Display& display() { return display_; }
  // The program object over this display, as the front ends make it.
  Program& program() { return program_; }
  Canvas& canvas() { return display_.canvas(); }
  int Pixel(int x, int y) const { return display_.canvas().At(x, y); }

  // Runs `body` until the script has finished or the program has ended; true if the
  // program ended through EndProgram.
  template <typename Body>
  bool RunUntilDone(Body body) {
    try {
      body();
    } catch (const ScriptFinished&) {
      return false;
    } catch (const ProgramEnded&) {
      return true;
    }
    return false;
  }

  static std::vector<ScriptStep> Parse(const std::string& keys) {
    std::string error;
    auto steps = ParseKeyScript(keys, &error);
    if (!steps) throw std::runtime_error(error);
    return *steps;
  }

 private:
  SpinCheckedPlatform platform_;
  Display display_;
  Program program_;
};

// The whole program run from start with a key script, as the headless runner runs it.
struct ScenarioResult {
  Canvas canvas;
  std::vector<ToneRecord> tones;
  std::vector<SoundClip> clips;  // what Alt+H played
  std::vector<SoundClip> loops;  // what Alt+L played, as one clip from its first start
  bool ended = false;         // the program ended through the exit confirmation
  double endSeconds = 0;      // virtual time at the end
  int missingGlyphs = 0;
  std::vector<Canvas> shots;  // the pictures of shot: tokens, in order
  ColourRoles colours{};      // the program's colour roles at the end
  std::vector<std::string> descriptions;  // what a screen reader was given, in order
};

inline ScenarioResult RunScenario(const std::string& keys, double keyGapSeconds = 1,
                                  Language language = Language::German) {
  HeadlessDisplay headless(keys, keyGapSeconds, language);
  ScenarioResult result;
  headless.platform().SetShotHandler(
      [&](const std::string&, const Canvas& canvas) { result.shots.push_back(canvas); });
  result.ended = headless.RunUntilDone([&] { RunProgram(headless.program()); });
  result.canvas = headless.canvas();
  result.tones = headless.platform().tones();
  result.clips = headless.platform().clips();
  result.endSeconds = headless.platform().NowSeconds();
  result.loops = headless.platform().LoopClips(result.endSeconds);
  result.missingGlyphs = headless.display().painter().missingGlyphs();
  result.colours = headless.program().colours;
  result.descriptions = headless.platform().descriptions();
  return result;
}

}  // namespace fourierlab::testing
