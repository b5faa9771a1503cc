// fourierlab in the browser: the program on a page of its own.
#include <memory>

#include "app/program.h"
#include "display/display.h"
#include "state/program.h"
#include "platform/web/web_platform.h"

int main() {
  using namespace fourierlab;
  // Both hold a whole picture; the browser's stack is too small for them.
  const auto platform = std::make_unique<WebPlatform>();
  const auto display = std::make_unique<Display>(*platform);
  try {
    Program program(*display);
    RunProgram(program);
  } catch (const ProgramEnded&) {
  }
  // The exit has let its tones sound; a page cannot close itself, so it says the program
  // has ended and starts it again on the next key.
  platform->ShowEnded();
  return 0;
}
