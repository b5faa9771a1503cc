#include "frontends/headless/headless_runner.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <memory>
#include <optional>
#include <unordered_map>

#include "app/program.h"
#include "drawing/drawing_screen.h"
#include "display/display.h"
#include "state/program.h"
#include "platform/headless/headless_platform.h"
#include "files/output_file.h"
#include "files/picture_files.h"
#include "files/wav_stream.h"
#include "options/failure_report.h"

namespace fourierlab {
namespace {

// The sound of a run without --wav: heard by nobody, kept by nobody.
class NoSound : public SoundRecorder {
 public:
  void AddTone(const ToneRecord&) override {}
  void AddClip(double, std::vector<float>) override {}
  void AddLoop(double, std::vector<float>) override {}
  void Advance(double) override {}
};

int Refuse(const std::string& message) {
  std::cerr << "fourierlab: " << ShownOnTerminal(message) << "\n";
  return 2;
}

// Writes `text` to standard output for `option`. False with a message when standard
// output did not take all of it (a full disk, a closed pipe), so nothing is lost without
// a word.
// `message` names the text, and has a blank {reason}.
bool Deliver(const std::string& text, std::string_view message, const Catalogue& texts, std::string* error) {
  errno = 0;
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written && !std::ferror(stdout)) return true;
  *error = Filled(message, {{"reason", errno != 0 ? std::string_view(std::strerror(errno)) : texts.fileWriteError}});
  return false;
}

// --coefficients: the table of the drawing screen's harmonics, written whole or not at all.
bool WriteCoefficients(const OutputTarget& target, const HarmonicTable& table, std::string* error) {
  const auto file = OutputFile::Open(target, error);
  if (!file) return false;
  const std::string text = CoefficientTable(table);
  file->Write(text.data(), text.size());
  return file->Commit(error);
}

// --report: each line the window would have shown beside the picture, as it changed,
// after the key that brought it, and the line standing at each shot, with the shot's name.
bool PrintCaptions(const HeadlessPlatform& platform, const Catalogue& texts, std::string* error) {
  std::string text;
  for (const HeadlessPlatform::ReportLine& line : platform.reportLines()) {
    if (line.shot.empty()) {
      text += "after key " + std::to_string(line.keysPressed) + ": " + line.text + "\n";
    } else {
      text += "shot " + line.shot + ": " + line.text + "\n";
    }
  }
  return Deliver(text, texts.runnerCannotWriteReport, texts, error);
}

}  // namespace

int RunHeadless(const CommandLine& line) {
  const Catalogue& messages = line.messages.texts();
  // Every file is checked before the run, so a mistake costs no time and leaves nothing.
  struct Named {
    std::string source;  // how the command line names it
    OutputTarget target;
  };
  std::vector<Named> outputs;
  // Each file's identity and where in `outputs` it stands, so that a long list of shots is
  // checked for names given twice in one pass.
  std::unordered_map<std::string, std::size_t> named;
  std::string error;
  auto add = [&](const std::string& source, const std::string& path, bool allowStandardOutput) {
    const auto target = ResolveOutputTarget(path, allowStandardOutput, &error, line.messages);
    if (!target) return false;
    if (const auto earlier = named.find(target->identity); earlier != named.end()) {
      error = Filled(line.messages.texts().fileNamedTwice,
                     {{"file", path}, {"first", outputs[earlier->second].source}, {"second", source}});
      return false;
    }
    named.emplace(target->identity, outputs.size());
    outputs.push_back({source, *target});
    return true;
  };
  std::optional<OutputTarget> out, wav;
  if (!line.outPath.empty()) {
    if (!add("--out", line.outPath, true)) return Refuse(error);
    out = outputs.back().target;
  }
  if (!line.wavPath.empty()) {
    if (!add("--wav", line.wavPath, true)) return Refuse(error);
    wav = outputs.back().target;
  }
  std::optional<OutputTarget> coefficients;
  if (!line.coefficientsPath.empty()) {
    if (!add("--coefficients", line.coefficientsPath, true)) return Refuse(error);
    coefficients = outputs.back().target;
  }
  for (const std::string& path : line.timeline.Shots())
    if (!add("shot:" + path, path, false)) return Refuse(error);

  HeadlessPlatform platform(line.timeline);
  NoSound noSound;
  std::unique_ptr<WavStream> sound;
  if (wav) {
    auto file = OutputFile::Open(*wav, &error);
    if (!file) return Refuse(error);
    sound = std::make_unique<WavStream>(std::move(file));
    platform.SetSoundRecorder(sound.get());
  } else {
    platform.SetSoundRecorder(&noSound);
  }
  int code = 0;
  platform.SetShotHandler([&](const std::string& path, const Canvas& canvas) {
    std::string shotError;
    const auto target = ResolveOutputTarget(path, false, &shotError, line.messages);
    if (!target || !WritePng(*target, canvas, &shotError, line.outScale)) code = Refuse(shotError);
  });
  Display display(platform);
  display.steadyPrompts = line.steady;
  display.describing = line.describe;
  Program program(display, TextsOf(line.language.value_or(Language::German)));
  program.puzzleSeed = line.seed ? *line.seed : FreshSeed();
  if (line.wave) GiveCurve(program, *line.wave);
  try {
    RunProgram(program);
  } catch (const ScriptFinished&) {
  } catch (const ProgramEnded&) {
  }
  if (const auto missed = platform.ShotsNotTaken(); !missed.empty()) {
    std::string names;
    for (const std::string& path : missed) names += (names.empty() ? "" : ", ") + path;
    code = Refuse(Filled(missed.size() == 1 ? messages.runnerShotNotTaken : messages.runnerShotsNotTaken,
                         {{"shots", names}}));
  }
  if (line.report && !PrintCaptions(platform, messages, &error)) code = Refuse(error);
  if (line.describe) {
    std::string text;
    for (const std::string& description : platform.descriptions()) text += description + "\n";
    if (!Deliver(text, messages.runnerCannotWriteDescriptions, messages, &error)) code = Refuse(error);
  }
  if (out && !WritePng(*out, display.canvas(), &error, line.outScale)) code = Refuse(error);
  if (sound && !sound->Finish(platform.NowSeconds(), &error)) code = Refuse(error);
  if (coefficients && !WriteCoefficients(*coefficients, CurveHarmonics(program.drawnCurve), &error)) code = Refuse(error);
  return code;
}

}  // namespace fourierlab
