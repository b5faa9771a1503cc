#include "platform/web/web_keys.h"

#include <array>

#include "platform/key_codes.h"
#include "platform/cp437.h"

namespace fourierlab {
namespace {

InputEvent Character(int code) { return {InputEvent::Kind::Character, code}; }
InputEvent Extended(int scanCode) { return {InputEvent::Kind::Extended, scanCode}; }

struct NamedKey {
  std::string_view name;
  InputEvent event;
};

// The browser's names of the keys that type no character. The keypad with Num Lock off
// reports the names of the cursor block, so it needs no entries of its own.
const std::array<NamedKey, 26> kNamedKeys = {{
    {"Enter", Character(kReturn)},
    {"Escape", Character(kEscape)},
    {"Backspace", Character(kBackspace)},
    {"Tab", Character(kTab)},
    {"F1", Extended(scan::F1)},
    {"F2", Extended(scan::F1 + 1)},
    {"F3", Extended(scan::F1 + 2)},
    {"F4", Extended(scan::F1 + 3)},
    {"F5", Extended(scan::F1 + 4)},
    {"F6", Extended(scan::F1 + 5)},
    {"F7", Extended(scan::F1 + 6)},
    {"F8", Extended(scan::F1 + 7)},
    {"F9", Extended(scan::F1 + 8)},
    {"F10", Extended(scan::F10)},
    {"F11", Extended(scan::F11)},
    {"F12", Extended(scan::F12)},
    {"ArrowUp", Extended(scan::Up)},
    {"ArrowDown", Extended(scan::Down)},
    {"ArrowLeft", Extended(scan::Left)},
    {"ArrowRight", Extended(scan::Right)},
    {"Home", Extended(scan::Home)},
    {"End", Extended(scan::End)},
    {"PageUp", Extended(scan::PgUp)},
    {"PageDown", Extended(scan::PgDn)},
    {"Insert", Extended(scan::Ins)},
    {"Delete", Extended(scan::Del)},
}};

bool IsModifierName(std::string_view key) {
  return key == "Shift" || key == "Control" || key == "Alt" || key == "AltGraph" || key == "Meta" ||
         key == "OS" || key == "CapsLock";
}

// The one code point of `key`, or nothing when it is a name of several characters.
std::optional<char32_t> SingleCodePoint(std::string_view key) {
  if (key.empty()) return std::nullopt;
  const Utf8Sequence sequence = DecodeUtf8(key, 0);
  if (!sequence.valid || sequence.length != key.size()) return std::nullopt;
  return sequence.codePoint;
}

}  // namespace

std::optional<InputEvent> TranslateBrowserKey(std::string_view key, int modifiers) {
  const bool repeat = (modifiers & browser_key::kRepeat) != 0;
  const bool ctrl = (modifiers & browser_key::kCtrl) != 0;
  const bool alt = (modifiers & browser_key::kAlt) != 0;
  if (IsModifierName(key)) {
    // A held Shift is one press, as on the PC, however long the browser repeats it.
    if (repeat) return std::nullopt;
    return InputEvent{InputEvent::Kind::Modifier, 0};
  }
  for (const NamedKey& named : kNamedKeys)
    if (named.name == key) return named.event;
  const std::optional<char32_t> codePoint = SingleCodePoint(key);
  if (!codePoint || *codePoint < 32 || *codePoint == 127) return std::nullopt;
  if (alt && !ctrl) {
    // Alt with a letter is the extended key a PC reports for it, once however long it is
    // held; Alt with anything else types nothing.
    const int altCode = *codePoint < 128 ? AltLetterScanCode(static_cast<char>(*codePoint)) : 0;
    if (altCode == 0 || repeat) return std::nullopt;
    return InputEvent{InputEvent::Kind::Extended, altCode};
  }
  // Ctrl alone makes the browser's shortcuts.
  if (ctrl && !alt) return std::nullopt;
  const int code = Cp437FromUnicode(*codePoint);
  if (code < 32) return std::nullopt;
  return Character(code);
}

}  // namespace fourierlab
