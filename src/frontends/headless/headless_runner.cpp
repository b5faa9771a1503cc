#include "frontends/headless/headless_runner.h"

#include <iostream>
#include <memory>
#include <optional>
#include <unordered_map>

#include "app/program.h"
#include "display/display.h"
#include "state/program.h"
#include "platform/headless/headless_platform.h"
#include "frontends/headless/output_file.h"
#include "frontends/headless/picture_files.h"
#include "frontends/headless/wav_stream.h"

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
  std::cerr << "fourierlab: " << message << "\n";
  return 2;
}

// --report: each line the window would have shown beside the picture, as it changed.
void PrintCaptions(const HeadlessPlatform& platform) {
  for (const std::string& caption : platform.captions())
    if (!caption.empty()) std::cout << caption << "\n";
}

}  // namespace

int RunHeadless(const CommandLine& line) {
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
    const auto target = ResolveOutputTarget(path, allowStandardOutput, &error);
    if (!target) return false;
    if (const auto earlier = named.find(target->identity); earlier != named.end()) {
      error = "the file " + path + " is named twice (" + outputs[earlier->second].source + " and " + source + ")";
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
    if (!WritePng(path, canvas, &shotError, line.outScale)) code = Refuse(shotError);
  });
  Display display(platform);
  try {
    Program program(display, TextsOf(line.language.value_or(Language::German)));
    program.puzzleSeed = line.seed ? *line.seed : FreshSeed();
    RunProgram(program);
  } catch (const ScriptFinished&) {
  } catch (const ProgramEnded&) {
  }
  if (const auto missed = platform.ShotsNotTaken(); !missed.empty()) {
    std::string names;
    for (const std::string& path : missed) names += (names.empty() ? "" : ", ") + path;
    code = Refuse("the program ended (exit confirmed) before " + std::string(missed.size() == 1 ? "the shot " : "the shots ") +
                  names + "; not taken");
  }
  if (line.report) PrintCaptions(platform);
  if (line.describe)
    for (const std::string& text : platform.descriptions()) std::cout << text << "\n";
  if (out && !WritePng(*out, display.canvas(), &error, line.outScale)) code = Refuse(error);
  if (sound && !sound->Finish(platform.NowSeconds(), &error)) code = Refuse(error);
  return code;
}

}  // namespace fourierlab
