#pragma once
// Test helpers: a display over the headless platform, and whole-program scenarios driven
// by a key script.

#include <memory>
#include <string>
#include <vector>

#include "app/topics.h"
#include "display/display.h"
#include "display/display_state.h"
#include "platform/headless/headless_platform.h"
#include "frontends/headless/key_script.h"

namespace fourierlab::testing {

// A display installed over a headless platform with the given key script; for tests of
// single operations or of one screen called directly.
class HeadlessDisplay {
 public:
  explicit HeadlessDisplay(const std::string& keys = "", double keyGapSeconds = 1)
      : platform_(Parse(keys), keyGapSeconds), display_(platform_) {
    display_.Install();
  }
  HeadlessPlatform& platform() { return platform_; }
  Display& display() { return display_; }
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
  HeadlessPlatform platform_;
  Display display_;
};

// The whole program run from start with a key script, as the headless runner runs it.
struct ScenarioResult {
  Canvas canvas;
  std::vector<ToneRecord> tones;
  std::vector<SoundClip> clips;  // what Alt+H played
  bool ended = false;         // the program ended through the exit confirmation
  double endSeconds = 0;      // virtual time at the end
  int missingGlyphs = 0;
  std::vector<Canvas> shots;  // the pictures of shot: tokens, in order
};

inline ScenarioResult RunScenario(const std::string& keys, double keyGapSeconds = 1) {
  HeadlessDisplay headless(keys, keyGapSeconds);
  ScenarioResult result;
  headless.platform().SetShotHandler(
      [&](const std::string&, const Canvas& canvas) { result.shots.push_back(canvas); });
  result.ended = headless.RunUntilDone([] { RunProgram(); });
  result.canvas = headless.canvas();
  result.tones = headless.platform().tones();
  result.clips = headless.platform().clips();
  result.endSeconds = headless.platform().NowSeconds();
  result.missingGlyphs = headless.display().missingGlyphs();
  return result;
}

}  // namespace fourierlab::testing
