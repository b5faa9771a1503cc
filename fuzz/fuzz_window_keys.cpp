// The keys of the desktop window and of the browser page: any text SDL sends, any key-down
// event and any key name a browser reports becomes either nothing or events the program
// can take: typed text gives characters of code page 437 from 32 up, keys give those or
// the control characters of RETURN, ESC, BACKSPACE and TAB, or extended keys with a scan
// code below 256.
//
// Input: the first byte chooses what the rest is: 0 text of an SDL text event, 1 an SDL
// key-down event (4 bytes scancode, 4 keycode, 2 modifiers, 1 repeat), 2 a browser key
// name after one byte of modifiers.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "display/keys.h"
#include "fuzz_check.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/web/web_keys.h"

using namespace fourierlab;
using fourierlab::fuzz::Require;

namespace {

void CheckEvent(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::Kind::Character:
      Require((event.code >= 32 && event.code <= 255) || event.code == kReturn || event.code == kEscape ||
                  event.code == kBackspace || event.code == kTab,
              "a character event with code " + std::to_string(event.code));
      break;
    case InputEvent::Kind::Extended:
      Require(event.code > 0 && event.code <= 255, "an extended key with scan code " + std::to_string(event.code));
      break;
    default:
      break;
  }
}

template <typename T>
T Take(const std::uint8_t*& data, std::size_t& size) {
  T value{};
  const std::size_t n = size < sizeof value ? size : sizeof value;
  std::memcpy(&value, data, n);
  data += n;
  size -= n;
  return value;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t mode = *data++;
  --size;
  switch (mode % 3) {
    case 0: {
      std::vector<InputEvent> events;
      const std::string text(reinterpret_cast<const char*>(data), size);
      TranslateTextInput(text, events);
      Require(events.size() <= text.size(), "more characters than bytes of text");
      for (const InputEvent& event : events) {
        Require(event.kind == InputEvent::Kind::Character && event.code >= 32 && event.code <= 255,
                "text gave the key " + std::to_string(event.code));
      }
      break;
    }
    case 1: {
      const auto scancode = static_cast<SDL_Scancode>(Take<std::uint32_t>(data, size) % SDL_NUM_SCANCODES);
      const auto keycode = static_cast<SDL_Keycode>(Take<std::int32_t>(data, size));
      const auto modifiers = Take<Uint16>(data, size);
      const bool repeat = Take<std::uint8_t>(data, size) & 1;
      const KeyTranslation translation = TranslateKeyDown(scancode, keycode, modifiers, repeat);
      if (translation.event) CheckEvent(*translation.event);
      break;
    }
    default: {
      const int modifiers = Take<std::uint8_t>(data, size);
      const std::string key(reinterpret_cast<const char*>(data), size);
      if (const auto event = TranslateBrowserKey(key, modifiers)) CheckEvent(*event);
      break;
    }
  }
  return 0;
}
