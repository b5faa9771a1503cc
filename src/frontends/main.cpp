// fourierlab: the desktop window, or with --headless the runner for key scripts.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "options/command_line.h"
#include "options/failure_report.h"
#include "frontends/headless/headless_runner.h"
#if FOURIERLAB_HAVE_SDL
#include "frontends/desktop/desktop_loader.h"
#endif

namespace {

// Writes the text of --help or --version; a failed write (a full disk, a closed pipe) is
// an error like any other: exit code 1 with a message.
int Answer(const std::string& text, const fourierlab::Catalogue& messages) {
  const bool written = std::fwrite(text.data(), 1, text.size(), stdout) == text.size();
  if (std::fflush(stdout) == 0 && written) return 0;
  std::cerr << "fourierlab: " << fourierlab::Filled(messages.messageCannotWriteOutput, {{"reason", std::strerror(errno)}})
            << "\n";
  return 1;
}

// Standard input, output and error that are closed are opened on /dev/null, so that no
// file the program opens takes their numbers (a picture would then receive the report).
// True when standard output was closed.
bool OpenClosedStandardStreams() {
  bool outputClosed = false;
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    if (fd == 1) outputClosed = true;
    const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
  return outputClosed;
}

int Run(int argc, char** argv) {
  using namespace fourierlab;
  const bool outputClosed = OpenClosedStandardStreams();
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  // --help and the messages speak the language of --lang, else the locale's (English in
  // the C locale, as they always did).
  const Language messages = MessageLanguage(arguments);
  ReportFailuresIn(messages);
  const Catalogue& texts = messages.texts();
  std::string error;
  auto line = ParseCommandLine(arguments, &error, messages);
  if (!line) {
    std::cerr << "fourierlab: " << ShownOnTerminal(error) << "\n";
    return 2;
  }
  // The timeline holds the script now; a key file's text need not stay for the run.
  std::string().swap(line->keys);
  // What must go to standard output cannot go when it is closed.
  const bool needsOutput = line->help || line->version || line->report || line->describe || line->outPath == "-" ||
                           line->wavPath == "-" || line->coefficientsPath == "-";
  if (outputClosed && needsOutput) {
    std::cerr << "fourierlab: " << texts.messageOutputClosed << "\n";
    return line->help || line->version ? 1 : 2;
  }
  if (line->help) return Answer(UsageText(messages), texts);
  if (line->version) return Answer(VersionText(messages), texts);
  if (line->headless) return RunHeadless(*line);
#if FOURIERLAB_HAVE_SDL
  return RunDesktopModule(*line);
#else
  std::cerr << "fourierlab: " << texts.messageNoWindow << "\n";
  return 2;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  fourierlab::ReportUncaughtFailures();
  return fourierlab::RunReportingFailures([&] { return Run(argc, argv); });
}
