// fourierlab: the desktop window, or with --headless the runner for key scripts.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "frontends/headless/command_line.h"
#include "frontends/headless/failure_report.h"
#include "frontends/headless/headless_runner.h"
#if FOURIERLAB_HAVE_SDL
#include "frontends/desktop/desktop_loader.h"
#endif

namespace {

// Writes the text of --help or --version; a failed write (a full disk, a closed pipe) is
// an error like any other: exit code 1 with a message.
int Answer(const std::string& text) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return 0;
  std::cerr << "fourierlab: cannot write to standard output: " << std::strerror(errno) << "\n";
  return 1;
}

int Run(int argc, char** argv) {
  using namespace fourierlab;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  auto line = ParseCommandLine(arguments, &error);
  if (!line) {
    std::cerr << "fourierlab: " << error << "\n";
    return 2;
  }
  // The timeline holds the script now; a key file's text need not stay for the run.
  std::string().swap(line->keys);
  if (line->help) return Answer(UsageText());
  if (line->version) return Answer(VersionText());
  if (line->headless) return RunHeadless(*line);
#if FOURIERLAB_HAVE_SDL
  DesktopOptions options;
  options.scale = line->scale;
  options.fullScreen = line->fullScreen;
  options.wholeScalesOnly = line->wholeScalesOnly;
  options.mute = line->mute;
  options.describe = line->describe;
  options.grabDirectory = line->grabDirectory;
  options.keys = line->timeline;
  options.latencyTracePath = line->latencyTracePath;
  options.language = line->language.value_or(LanguageOfLocale());
  options.seed = line->seed ? *line->seed : FreshSeed();
  return RunDesktopModule(options);
#else
  std::cerr << "fourierlab: this build has no desktop window; use --headless (see --help)\n";
  return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  fourierlab::ReportUncaughtFailures();
  return fourierlab::RunReportingFailures([&] { return Run(argc, argv); });
}
