#include "drawing/drawing_screen.h"
#include "frontends/desktop/desktop.h"

#include <iostream>
#include <vector>

#include "app/program.h"
#include "display/display.h"
#include "state/program.h"
#include "frontends/desktop/screen_grab.h"
#include "frontends/headless/failure_report.h"
#include "frontends/headless/picture_files.h"
#include "platform/sdl/sdl_platform.h"

namespace fourierlab {
namespace {

// A closed window ends the program at once; an ended program lets its last tones sound,
// which EndProgram has already waited for on the clock, and the sound card's buffer
// then needs a moment more.
constexpr double kLongestFinalTonesSeconds = 5;

// How long the window's title tells what Alt+G did.
constexpr double kGrabNoticeSeconds = 3;

// Signals of the window itself (frequency Hz, ticks): a saved screen copy rises through
// the program's own notes, a failed one sounds a low tone below all of them.
struct TickTone {
  int frequencyHz;
  int ticks;
};
constexpr TickTone kGrabSavedTune[] = {{659, 2}, {784, 2}, {1046, 3}};
constexpr TickTone kGrabFailedTone[] = {{220, 8}};

template <std::size_t N>
std::vector<SignalTone> Signal(const TickTone (&tones)[N]) {
  std::vector<SignalTone> signal;
  for (const TickTone& tone : tones) signal.push_back({tone.frequencyHz, tone.ticks / kTicksPerSecond});
  return signal;
}

}  // namespace

int RunDesktop(const DesktopOptions& options) {
  // The folder of the screen copies is checked before the window opens, like the files of
  // the headless runner.
  if (!options.grabDirectory.empty()) {
    std::string folderError;
    if (CheckGrabFolder(options.grabDirectory, &folderError) != GrabFault::None) {
      std::cerr << "fourierlab: option --grab-dir: " << ShownOnTerminal(folderError) << "\n";
      return 2;
    }
  }
  WindowOptions window;
  window.scale = options.scale;
  window.fullScreen = options.fullScreen;
  window.wholeScalesOnly = options.wholeScalesOnly;
  window.mute = options.mute;
  window.keys = options.keys;
  window.latencyTracePath = options.latencyTracePath;
  window.describe = options.describe;
  std::string error;
  const std::unique_ptr<SdlPlatform> platform = SdlPlatform::Open(window, &error);
  if (!platform) {
    std::cerr << "fourierlab: " << ShownOnTerminal(error) << "\n";
    return 1;
  }
  platform->SetShotHandler([](const std::string& path, const Canvas& canvas) {
    std::string shotError;
    if (!WritePng(path, canvas, &shotError)) std::cerr << "fourierlab: " << ShownOnTerminal(shotError) << "\n";
  });
  platform->SetGrabHandler([&options, &platform](const Canvas& canvas) {
    std::string grabError;
    GrabFault fault = GrabFault::None;
    const auto path = SaveScreenGrab(options.grabDirectory, canvas, &grabError, &fault);
    if (path) {
      std::cerr << "fourierlab: screen copy saved as " << ShownOnTerminal(*path) << "\n";
      platform->PlaySignal(Signal(kGrabSavedTune));
    } else {
      std::cerr << "fourierlab: no screen copy: " << ShownOnTerminal(grabError) << "\n";
      platform->PlaySignal(Signal(kGrabFailedTone));
    }
    platform->ShowTitleNotice(GrabNotice(TextsOf(options.language), path, fault), kGrabNoticeSeconds);
  });
  {
    Display display(*platform);
    display.steadyPrompts = options.steady;
    try {
      Program program(display, TextsOf(options.language));
      if (options.wave) GiveCurve(program, *options.wave);
      program.puzzleSeed = options.seed;
      RunProgram(program);
    } catch (const ProgramEnded&) {
    }
  }
  if (!platform->quitRequested()) platform->FinishTones(kLongestFinalTonesSeconds);
  return 0;
}

}  // namespace fourierlab
