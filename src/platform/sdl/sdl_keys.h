#pragma once
// What the keys of the window mean to the program. SDL reports a key press twice: as a
// key (layout-independent scancode plus modifiers) and, for keys that type something, as
// text in the user's keyboard layout. Printable characters are taken from the text, so a
// German keyboard types z, y, ä, ö, ü and ß as printed on its keys; every other key the
// program knows is taken from its scancode.

#include <SDL.h>

#include <optional>
#include <string_view>
#include <vector>

#include "platform/platform.h"

namespace fourierlab {

// Keys the window keeps for itself: Alt+G (a screen copy) and Alt+RETURN (full screen).
// Alt with any other letter is delivered as the extended key a PC reports for it
// (AltLetterScanCode), once however long it is held; the display layer decides what it
// does.
enum class WindowKey { None, Grab, ToggleFullScreen, Ignored };

struct KeyTranslation {
  std::optional<InputEvent> event;  // what the program sees of the press
  WindowKey windowKey = WindowKey::None;
  // The text SDL sends after this press belongs to a window key and must not be typed.
  bool swallowText = false;
};

// The meaning of one key-down event (`repeat` for the auto-repeat of a held key).
KeyTranslation TranslateKeyDown(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers, bool repeat);

// Appends one Character event for every character of the UTF-8 text that code page 437
// has; other characters are dropped, as are control codes, which come from the keys.
void TranslateTextInput(std::string_view utf8, std::vector<InputEvent>& events);

}  // namespace fourierlab
