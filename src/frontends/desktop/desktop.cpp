#include "drawing/drawing_screen.h"
#include "frontends/desktop/desktop.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <utility>
#include <vector>

#include "app/program.h"
#include "app/program_icon.h"
#include "display/display.h"
#include "state/program.h"
#include "frontends/desktop/grab_folder.h"
#include "frontends/desktop/screen_grab.h"
#include "files/output_file.h"
#include "files/picture_files.h"
#include "script/seed.h"
#include "options/failure_report.h"
#include "platform/headless/headless_platform.h"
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

// The icon of the window, as the build draws it into the icon files.
constexpr int kWindowIconSize = 64;

std::vector<std::uint8_t> WindowIcon() {
  HeadlessPlatform platform({}, 1);
  Display display(platform);
  DrawProgramIcon(display, kWindowIconSize);
  return IconPixels(display.canvas(), kWindowIconSize);
}

// The log of --trace-latency, written by the rules of every file the program writes. A
// file is written under a temporary name beside it and put in place at the end. A stream
// the program holds open (/dev/stdout, /dev/fd/N) takes each finished picture's lines at
// once, for a reader that watches it. A device or a named pipe is opened only at the end,
// as the runner opens --out, so a pipe that nobody reads yet does not hold up the window;
// the log waits in memory till then.
class TraceFile {
 public:
  explicit TraceFile(OutputTarget target) : target_(std::move(target)) {}

  // Opens a file now unless it is opened at the end; false with a message in *error.
  bool Start(std::string* error) {
    if (target_.kind == OutputTarget::Kind::InPlace) return true;
    file_ = OutputFile::Open(target_, error);
    return file_ != nullptr;
  }
  void Write(const std::string& text) {
    if (!file_) {
      held_ += text;
      return;
    }
    file_->Write(text.data(), text.size());
    if (target_.kind == OutputTarget::Kind::StandardOutput) file_->Flush();
  }
  // False with a message naming the file and the reason in *error.
  bool Finish(std::string* error) {
    if (!file_) {
      file_ = OutputFile::Open(target_, error);
      if (!file_) return false;
      file_->Write(held_.data(), held_.size());
      held_.clear();
    }
    return file_->Commit(error);
  }

 private:
  OutputTarget target_;
  std::unique_ptr<OutputFile> file_;
  std::string held_;
};

// Why the window did not open, in the words of `texts`.
std::string WindowFaultText(const WindowFault& fault, const Catalogue& texts) {
  switch (fault.kind) {
    case WindowFault::Kind::NoDisplay: return std::string(texts.windowNoDisplay);
    case WindowFault::Kind::ChosenDriver:
      return Filled(texts.windowChosenDriver, {{"driver", fault.driver}, {"reason", fault.reason}});
    case WindowFault::Kind::NoWindow: return Filled(texts.windowCannotOpen, {{"reason", fault.reason}});
    case WindowFault::Kind::NoDrawing: return Filled(texts.windowCannotDraw, {{"reason", fault.reason}});
  }
  return std::string(texts.windowNoDisplay);
}

// What the window says as it goes on, in the words of `texts`.
std::string WindowNoticeText(const WindowNotice& notice, const Catalogue& texts) {
  switch (notice.kind) {
    case WindowNotice::Kind::ScaleLowered:
      return Filled(texts.windowScaleLowered, {{"asked", std::to_string(notice.asked)},
                                               {"width", std::to_string(notice.width)},
                                               {"height", std::to_string(notice.height)},
                                               {"scale", std::to_string(notice.scale)}});
    case WindowNotice::Kind::NoSound: return Filled(texts.windowNoSound, {{"reason", notice.reason}});
    case WindowNotice::Kind::NoFullScreen: return Filled(texts.windowNoFullScreen, {{"reason", notice.reason}});
  }
  return Filled(texts.windowNoSound, {{"reason", notice.reason}});
}

}  // namespace

int RunDesktop(const CommandLine& options) {
  // The folder of the screen copies is checked before the window opens, like the files of
  // the headless runner.
  const Catalogue& messages = options.messages.texts();
  if (!options.grabDirectory.empty()) {
    std::string folderError;
    if (CheckGrabFolder(options.grabDirectory, &folderError, options.messages) != GrabFault::None) {
      std::cerr << "fourierlab: "
                << ShownOnTerminal(Filled(messages.windowOptionFault, {{"option", "--grab-dir"}, {"reason", folderError}}))
                << "\n";
      return 2;
    }
  }
  // The latency trace is checked by the rules of every file the program writes: no link
  // of another user, no folder or socket, a folder that can be written.
  std::unique_ptr<TraceFile> trace;
  if (!options.latencyTracePath.empty()) {
    std::string traceError;
    const auto target = ResolveOutputTarget(options.latencyTracePath, false, &traceError, options.messages);
    if (target) trace = std::make_unique<TraceFile>(*target);
    if (!trace || !trace->Start(&traceError)) {
      std::cerr << "fourierlab: "
                << ShownOnTerminal(Filled(messages.windowOptionFault, {{"option", "--trace-latency"}, {"reason", traceError}}))
                << "\n";
      return 2;
    }
  }
  WindowOptions window;
  window.scale = options.scale;
  window.fullScreen = options.fullScreen;
  window.wholeScalesOnly = options.wholeScalesOnly;
  window.mute = options.mute;
  window.keys = options.timeline;
  if (trace) window.latencyTrace = [&trace](const std::string& text) { trace->Write(text); };
  window.appId = FOURIERLAB_APP_ID;
  window.icon = WindowIcon();
  window.iconSize = kWindowIconSize;
  window.describe = options.describe;
  window.notice = [texts = &messages](const WindowNotice& notice) {
    // One line, written at once: the main thread may be writing too.
    std::cerr << "fourierlab: " + ShownOnTerminal(WindowNoticeText(notice, *texts)) + "\n";
  };
  WindowFault windowFault;
  const std::unique_ptr<SdlPlatform> platform = SdlPlatform::Open(window, &windowFault);
  if (!platform) {
    std::cerr << "fourierlab: " << ShownOnTerminal(WindowFaultText(windowFault, messages)) << "\n";
    return 1;
  }
  // The shots follow the runner's rule: one that fails, or one the program ended before,
  // is named and the exit code is 2.
  int code = 0;
  std::size_t shotsTaken = 0;
  platform->SetShotHandler([&code, &shotsTaken, &options](const std::string& path, const Canvas& canvas) {
    ++shotsTaken;
    std::string shotError;
    const auto target = ResolveOutputTarget(path, false, &shotError, options.messages);
    if (!target || !WritePng(*target, canvas, &shotError)) {
      std::cerr << "fourierlab: " << ShownOnTerminal(shotError) << "\n";
      code = 2;
    }
  });
  const GrabFolder grabFolder = options.grabDirectory.empty() ? DefaultGrabFolder(GrabFolderSourcesOfThisProcess())
                                                              : GrabFolder{options.grabDirectory, false};
  const Language language = options.language.value_or(LanguageOfLocale());
  platform->SetGrabHandler([&grabFolder, &platform, language, &options, &messages](const Canvas& canvas) {
    if (grabFolder.create) {
      // Made at the first copy, so a start without one leaves no empty folder; a folder
      // that cannot be made is the fault the save then reports.
      std::error_code ignored;
      std::filesystem::create_directories(grabFolder.path, ignored);
    }
    std::string grabError;
    GrabFault fault = GrabFault::None;
    const auto path = SaveScreenGrab(grabFolder.path, canvas, &grabError, &fault, options.messages);
    if (path) {
      std::cerr << "fourierlab: " << ShownOnTerminal(Filled(messages.grabSavedAs, {{"path", *path}})) << "\n";
      platform->PlaySignal(Signal(kGrabSavedTune));
    } else {
      std::cerr << "fourierlab: " << ShownOnTerminal(Filled(messages.grabNoCopy, {{"reason", grabError}})) << "\n";
      platform->PlaySignal(Signal(kGrabFailedTone));
    }
    platform->ShowTitleNotice(GrabNotice(TextsOf(language), path, fault), kGrabNoticeSeconds);
  });
  {
    Display display(*platform);
    display.steadyPrompts = options.steady;
    display.describing = options.describe;
    try {
      Program program(display, TextsOf(language));
      program.puzzleSeed = options.seed ? *options.seed : FreshSeed();
      if (options.wave) GiveCurve(program, *options.wave);
      RunProgram(program);
    } catch (const ProgramEnded&) {
    }
  }
  if (!platform->quitRequested()) platform->FinishTones(kLongestFinalTonesSeconds);
  if (const std::vector<std::string> shots = options.timeline.Shots(); shotsTaken < shots.size()) {
    std::string names;
    for (std::size_t i = shotsTaken; i < shots.size(); ++i) names += (names.empty() ? "" : ", ") + shots[i];
    std::cerr << "fourierlab: "
              << ShownOnTerminal(Filled(shots.size() - shotsTaken == 1 ? messages.windowShotNotTaken
                                                                       : messages.windowShotsNotTaken,
                                        {{"shots", names}}))
              << "\n";
    code = 2;
  }
  std::string traceError;
  if (trace && !trace->Finish(&traceError)) {
    std::cerr << "fourierlab: "
                << ShownOnTerminal(Filled(messages.windowOptionFault, {{"option", "--trace-latency"}, {"reason", traceError}}))
                << "\n";
    code = 2;
  }
  return code;
}

}  // namespace fourierlab
