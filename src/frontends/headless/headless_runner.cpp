#include "frontends/headless/headless_runner.h"

#include <iostream>
#include <unistd.h>

#include "app/program.h"
#include "display/display.h"
#include "state/program.h"
#include "platform/headless/headless_platform.h"
#include "frontends/headless/picture_files.h"

namespace fourierlab {
namespace {

// The folder part of a path, for checking before the run that files can go there.
std::string FolderOf(const std::string& path) {
  const auto slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool Writable(const std::string& path, std::string* error) {
  const std::string folder = FolderOf(path);
  if (::access(folder.c_str(), W_OK) != 0) {
    *error = "cannot write " + path + ": folder " + folder + " is not writable";
    return false;
  }
  if (path.back() == '/' || ::access((path + "/.").c_str(), F_OK) == 0) {
    *error = "cannot write " + path + ": it is a folder";
    return false;
  }
  return true;
}

// The clips of Alt+H and the continuous sound of Alt+L, for the WAV file.
std::vector<SoundClip> SoundClipsOf(HeadlessPlatform& platform) {
  std::vector<SoundClip> clips = platform.clips();
  for (SoundClip& loop : platform.LoopClips(platform.NowSeconds())) clips.push_back(std::move(loop));
  return clips;
}

// --report: each line the window would have shown beside the picture, as it changed.
void PrintCaptions(const HeadlessPlatform& platform) {
  for (const std::string& caption : platform.captions())
    if (!caption.empty()) std::cout << caption << "\n";
}

}  // namespace

int RunHeadless(const CommandLine& line) {
  std::string error;
  std::vector<std::string> outputs;
  if (!line.outPath.empty()) outputs.push_back(line.outPath);
  if (!line.wavPath.empty()) outputs.push_back(line.wavPath);
  for (const KeyTimeline::Entry& entry : line.timeline.entries())
    if (entry.step.kind == ScriptStep::Kind::Shot) outputs.push_back(entry.step.path);
  for (const std::string& path : outputs)
    if (!Writable(path, &error)) {
      std::cerr << "fourierlab: " << error << "\n";
      return 2;
    }

  HeadlessPlatform platform(line.timeline);
  bool shotFailed = false;
  platform.SetShotHandler([&](const std::string& path, const Canvas& canvas) {
    std::string shotError;
    if (!WritePng(path, canvas, &shotError)) {
      std::cerr << "fourierlab: " << shotError << "\n";
      shotFailed = true;
    }
  });
  Display display(platform);
  try {
    Program program(display);
    RunProgram(program);
  } catch (const ScriptFinished&) {
  } catch (const ProgramEnded&) {
  }
  if (line.report) PrintCaptions(platform);
  int code = shotFailed ? 2 : 0;
  if (!line.outPath.empty() && !WritePng(line.outPath, display.canvas(), &error)) {
    std::cerr << "fourierlab: " << error << "\n";
    code = 2;
  }
  if (!line.wavPath.empty() &&
      !WriteWav(line.wavPath, RenderTones(platform.tones(), platform.NowSeconds(), SoundClipsOf(platform)), &error)) {
    std::cerr << "fourierlab: " << error << "\n";
    code = 2;
  }
  return code;
}

}  // namespace fourierlab
