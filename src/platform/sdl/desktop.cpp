#include "platform/sdl/desktop.h"

#include <iostream>

#include "app/topics.h"
#include "display/display.h"
#include "state/program.h"
#include "platform/sdl/sdl_platform.h"

namespace fourierlab {

// A closed window ends the program at once; an ended program lets its last tones sound,
// which EndProgram has already waited for on the clock, and the sound card's buffer
// then needs a moment more.
constexpr double kLongestFinalTonesSeconds = 5;

int RunDesktop(const DesktopOptions& options) {
  std::string error;
  const std::unique_ptr<SdlPlatform> platform = SdlPlatform::Open(options, &error);
  if (!platform) {
    std::cerr << "fourierlab: " << error << "\n";
    return 1;
  }
  {
    Display display(*platform);
    try {
      Program program(display, TextsOf(options.language));
      RunProgram(program);
    } catch (const ProgramEnded&) {
    }
  }
  if (!platform->quitRequested()) platform->FinishTones(kLongestFinalTonesSeconds);
  return 0;
}

}  // namespace fourierlab
