// fourierlab in the browser: the program on a page of its own.
#include <emscripten.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/program.h"
#include "display/display.h"
#include "script/key_script.h"
#include "script/lesson_link.h"
#include "script/seed.h"
#include "state/program.h"
#include "platform/web/web_platform.h"

// The code of the language the page has chosen (its ?lang= or the browser's language).
EM_JS(int, WebPageLanguageLength, (), { return lengthBytesUTF8(window.fourierlab.language); });
EM_JS(void, WebPageLanguage, (char* buffer, int capacity), {
  stringToUTF8(window.fourierlab.language, buffer, capacity);
});

namespace {

// The page's address may hold a lesson script: #keys=TOKENS, with &gap=SECONDS as the
// runner's --key-gap. The page hands over each part, decoded; an absent one is empty.
EM_JS(int, WebAddressPartLength, (const char* name), {
  return lengthBytesUTF8(window.fourierlab.addressPart(UTF8ToString(name)));
});
EM_JS(void, WebAddressPart, (const char* name, char* buffer, int capacity), {
  stringToUTF8(window.fourierlab.addressPart(UTF8ToString(name)), buffer, capacity);
});
// One line of text beside the canvas that says what was wrong with the address's script:
// its kind ("script", "gap", "puzzle" or "seed"), the text at fault and the program's
// message in the page's language; the page words it in its own sentence where it has one.
EM_JS(void, WebScriptError, (const char* kind, const char* detail, const char* message), {
  window.fourierlab.scriptError(UTF8ToString(kind), UTF8ToString(detail), UTF8ToString(message));
});
// The page's lesson link: a token pressed, and the menu shown (the link starts anew).
EM_JS(void, WebRecordToken, (const char* token), { window.fourierlab.recordToken(UTF8ToString(token)); });
EM_JS(void, WebMenuShown, (), { window.fourierlab.menuShown(); });
// Whether the browser asks for less motion (prefers-reduced-motion).
EM_JS(int, WebReducedMotion, (), { return window.fourierlab.reducedMotion ? 1 : 0; });
// The seed the puzzle draws its targets from, for the link.
EM_JS(void, WebSeedUsed, (double seed), { window.fourierlab.seedUsed(seed); });

std::string AddressPart(const char* name) {
  std::string text(static_cast<std::size_t>(WebAddressPartLength(name)), '\0');
  WebAddressPart(name, text.data(), static_cast<int>(text.size()) + 1);
  return text;
}

// The longest gap the runner accepts for --key-gap.
constexpr double kMaxKeyGapSeconds = 3600;

void LinkPartError(const char* kind, fourierlab::LinkPart part, const std::string& value,
                   fourierlab::Language language) {
  WebScriptError(kind, value.c_str(), fourierlab::LinkPartMessage(part, value, language).c_str());
}

// The keys of the address's script, or an empty timeline and a message beside the canvas
// in `language`; `gapSeconds` becomes the script's key gap.
fourierlab::KeyTimeline LessonKeys(double& gapSeconds, fourierlab::Language language) {
  using namespace fourierlab;
  std::string script = AddressPart("keys");
  // #puzzle=N opens the wave puzzle at level N before the keys of the script.
  if (const std::string level = AddressPart("puzzle"); !level.empty()) {
    if (level.size() != 1 || level[0] < '1' || level[0] > '5') {
      LinkPartError("puzzle", LinkPart::Puzzle, level, language);
      return {};
    }
    script = "9 " + level + (script.empty() ? "" : " " + script);
  }
  const std::string gapText = AddressPart("gap");
  gapSeconds = 1;
  if (!gapText.empty()) {
    const std::optional<double> number = ParseDecimalNumber(gapText);
    gapSeconds = number.value_or(-1);
    if (!number || !std::isfinite(gapSeconds) || gapSeconds < 0 || gapSeconds > kMaxKeyGapSeconds) {
      LinkPartError("gap", LinkPart::Gap, gapText, language);
      return {};
    }
  }
  if (script.empty()) return {};
  std::string error;
  auto timeline = ParseKeyTimeline(script, gapSeconds, &error);
  if (!timeline) {
    std::string message = error;
    if (language != Language::English) ParseKeyTimeline(script, gapSeconds, &message, language);
    WebScriptError("script", StepNamed(error, script).c_str(), message.c_str());
    return {};
  }
  return std::move(*timeline);
}

// The seed of the address (&seed=N), or one of the page's own, different on every load.
std::uint32_t LessonSeed(fourierlab::Language language) {
  using namespace fourierlab;
  const std::string text = AddressPart("seed");
  if (text.empty()) return FreshSeed();
  const std::optional<std::uint32_t> seed = ParseSeed(text);
  if (!seed) {
    LinkPartError("seed", LinkPart::Seed, text, language);
    return FreshSeed();
  }
  return *seed;
}

}  // namespace

int main() {
  using namespace fourierlab;
  // Both hold a whole picture; the browser's stack is too small for them.
  const auto platform = std::make_unique<WebPlatform>();
  // The page's language, for its screens and for what it says of a wrong lesson link.
  std::string code(static_cast<std::size_t>(WebPageLanguageLength()) + 1, '\0');
  WebPageLanguage(code.data(), static_cast<int>(code.size()));
  code.resize(code.size() - 1);
  const Language language = LanguageNamed(code).value_or(Language::German);
  double gapSeconds = 1;
  platform->SetKeys(LessonKeys(gapSeconds, language));
  // Taps, drags and wheel turns go into the link once each is finished, with the time
  // the user left before each action where it was longer than the link's key gap.
  const auto pointerTokens = std::make_shared<PointerTokens>();
  const auto pauses = std::make_shared<LessonPauses>(gapSeconds);
  WebPlatform* web = platform.get();
  platform->SetInputObserver([pointerTokens, pauses, web](const InputEvent& event) {
    // Listening changes no picture, and a recording cannot be replayed; every other key
    // goes into the link.
    if (event.kind == InputEvent::Kind::Extended) {
      const std::optional<WindowAction> action = WindowActionOf(event.code);
      if (action == WindowAction::Listen || action == WindowAction::ListenContinuously ||
          action == WindowAction::Record)
        return;
    }
    const double now = web->NowSeconds();
    if (event.kind == InputEvent::Kind::Pointer) {
      pauses->PointerEvent(event, now);
      const std::vector<std::string> tokens = pointerTokens->Add(event);
      if (tokens.empty()) return;
      if (const auto wait = pauses->WaitBeforeAction()) WebRecordToken(wait->c_str());
      for (const std::string& token : tokens) WebRecordToken(token.c_str());
      pauses->ActionEnded(now);
      return;
    }
    if (const auto token = TokenOfKey(event)) {
      pauses->ActionStarted(now);
      if (const auto wait = pauses->WaitBeforeAction()) WebRecordToken(wait->c_str());
      WebRecordToken(token->c_str());
      pauses->ActionEnded(now);
    }
  });
  platform->SetSeedObserver([](std::uint64_t seed) { WebSeedUsed(static_cast<double>(seed)); });
  const auto display = std::make_unique<Display>(*platform);
  display->steadyPrompts = WebReducedMotion() != 0;
  // The page's live region always listens: a screen reader may be running or not.
  display->describing = true;
  // The picture of a key comes first, its words once the keys pause: a run of keys
  // (a key held down) is worked out and said once, at its end.
  display->describeQuietSeconds = 0.15;
  // The menu, from which every screen starts afresh, starts the lesson link anew.
  // A screen opened by a sound from outside (the drawing screen) starts the link with its
  // key: the sound itself cannot go into a link, what is done with it afterwards can.
  Display* opened = display.get();
  display->onMenuShown = [pointerTokens, pauses, web, opened] {
    pointerTokens->Forget();
    pauses->Restart(web->NowSeconds());
    WebMenuShown();
    if (const char asked = opened->askedScreen()) WebRecordToken(std::string(1, asked).c_str());
  };
  // A press on a drawing area goes into the link with its whole path.
  Display* shown = display.get();
  pointerTokens->drawsAt = [shown](int x, int y) { return shown->pointer.DrawsAt(x, y); };
  // The page is built without catching exceptions, which makes it smaller and faster:
  // the program's end never gets as far as its exception here. A page cannot close
  // itself, so the exit, once its tones have sounded, says the program has ended and
  // sleeps until a key loads the page again (WebPlatform::ProgramEnding).
  Program program(*display, TextsOf(language));
  program.puzzleSeed = LessonSeed(language);
  RunProgram(program);
  return 0;
}
