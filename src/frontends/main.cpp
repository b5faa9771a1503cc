// fourierlab: the desktop window, or with --headless the runner for key scripts.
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

int Run(int argc, char** argv) {
  using namespace fourierlab;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  std::string error;
  const auto line = ParseCommandLine(arguments, &error);
  if (!line) {
    std::cerr << "fourierlab: " << error << "\n";
    return 2;
  }
  if (line->help) {
    std::cout << UsageText();
    return 0;
  }
  if (line->version) {
    std::cout << "fourierlab " << FOURIERLAB_VERSION << "\n";
    return 0;
  }
  if (line->headless) return RunHeadless(*line);
#if FOURIERLAB_HAVE_SDL
  DesktopOptions options;
  options.scale = line->scale;
  options.fullScreen = line->fullScreen;
  options.mute = line->mute;
  options.grabDirectory = line->grabDirectory;
  options.keys = line->timeline;
  options.latencyTracePath = line->latencyTracePath;
  options.language = line->language.value_or(LanguageOfLocale());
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
