// fourierlab in the browser: the program on a page of its own.
#include <memory>

#include <emscripten.h>

#include "app/program.h"
#include "display/display.h"
#include "state/program.h"
#include "platform/web/web_platform.h"

// The language the page has chosen (its ?lang= or the browser's language): 1 for English.
EM_JS(int, WebPageWantsEnglish, (), { return window.fourierlab.language === 'en' ? 1 : 0; });

int main() {
  using namespace fourierlab;
  // Both hold a whole picture; the browser's stack is too small for them.
  const auto platform = std::make_unique<WebPlatform>();
  const auto display = std::make_unique<Display>(*platform);
  try {
    Program program(*display, TextsOf(WebPageWantsEnglish() ? Language::English : Language::German));
    RunProgram(program);
  } catch (const ProgramEnded&) {
  }
  // The exit has let its tones sound; a page cannot close itself, so it says the program
  // has ended and starts it again on the next key.
  platform->ShowEnded();
  return 0;
}
