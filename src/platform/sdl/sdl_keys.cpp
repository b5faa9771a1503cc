/*
 * Translates SDL's key presses and typed text into the program's input events. Control, cursor and
 * function keys come from TranslateKeyDown, while characters come from TranslateTextInput, so an
 * ordinary letter key yields no event on its key press and is not entered twice. Alt combinations
 * are settled before the program's own keys, as some belong to the window.
 */
#include "platform/sdl/sdl_keys.h"

#include "platform/key_codes.h"
#include "platform/cp437.h"

namespace fourierlab {
namespace {

InputEvent Character(int code) { return {InputEvent::Kind::Character, code}; }
InputEvent Extended(int scanCode) { return {InputEvent::Kind::Extended, scanCode}; }

bool IsModifierKey(SDL_Scancode scancode) {
  switch (scancode) {
    case SDL_SCANCODE_LSHIFT:
    case SDL_SCANCODE_RSHIFT:
    case SDL_SCANCODE_LCTRL:
    case SDL_SCANCODE_RCTRL:
    case SDL_SCANCODE_LALT:
    case SDL_SCANCODE_RALT:
    case SDL_SCANCODE_MODE:  // AltGr on X11
      return true;
    default:
      return false;
  }
}

// Alt as the window's own modifier. AltGr, which types @, { and } on German keyboards,
// shows as Mode on X11 and as Ctrl+Alt on Windows; neither counts.
bool WindowAlt(Uint16 modifiers) {
  return (modifiers & KMOD_ALT) != 0 && (modifiers & (KMOD_CTRL | KMOD_MODE)) == 0;
}

// Keys whose SDL keycode is a character type text.
bool TypesText(SDL_Keycode keycode) {
  // SDL sets the mask bit in keycodes that stand for no character, such as the arrows; control
  // characters and Delete (127) are left out by value.
  return (keycode & SDLK_SCANCODE_MASK) == 0 && keycode >= 32 && keycode != 127;
}

std::optional<InputEvent> ProgramKey(SDL_Scancode scancode, Uint16 modifiers) {
  if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F10)
    return Extended(scan::F1 + (scancode - SDL_SCANCODE_F1));
  // The keypad with Num Lock off is a second cursor block; with Num Lock on its digits
  // arrive as text.
  const bool numLock = (modifiers & KMOD_NUM) != 0;
  // These keys mean the same whatever the Num Lock state, so they come before the test of it.
  switch (scancode) {
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_RETURN2:
    case SDL_SCANCODE_KP_ENTER: return Character(kReturn);
    case SDL_SCANCODE_ESCAPE: return Character(kEscape);
    case SDL_SCANCODE_BACKSPACE: return Character(kBackspace);
    case SDL_SCANCODE_TAB: return Character(kTab);
    case SDL_SCANCODE_F11: return Extended(scan::F11);
    case SDL_SCANCODE_F12: return Extended(scan::F12);
    case SDL_SCANCODE_UP: return Extended(scan::Up);
    case SDL_SCANCODE_DOWN: return Extended(scan::Down);
    case SDL_SCANCODE_LEFT: return Extended(scan::Left);
    case SDL_SCANCODE_RIGHT: return Extended(scan::Right);
    case SDL_SCANCODE_HOME: return Extended(scan::Home);
    case SDL_SCANCODE_END: return Extended(scan::End);
    case SDL_SCANCODE_PAGEUP: return Extended(scan::PgUp);
    case SDL_SCANCODE_PAGEDOWN: return Extended(scan::PgDn);
    case SDL_SCANCODE_INSERT: return Extended(scan::Ins);
    case SDL_SCANCODE_DELETE: return Extended(scan::Del);
    default: break;
  }
  // No event for the keypad here, or its digits would come twice, as a cursor key and as text.
  if (numLock) return std::nullopt;
  switch (scancode) {
    case SDL_SCANCODE_KP_8: return Extended(scan::Up);
    case SDL_SCANCODE_KP_2: return Extended(scan::Down);
    case SDL_SCANCODE_KP_4: return Extended(scan::Left);
    case SDL_SCANCODE_KP_6: return Extended(scan::Right);
    case SDL_SCANCODE_KP_7: return Extended(scan::Home);
    case SDL_SCANCODE_KP_1: return Extended(scan::End);
    case SDL_SCANCODE_KP_9: return Extended(scan::PgUp);
    case SDL_SCANCODE_KP_3: return Extended(scan::PgDn);
    case SDL_SCANCODE_KP_0: return Extended(scan::Ins);
    case SDL_SCANCODE_KP_PERIOD: return Extended(scan::Del);
    default: return std::nullopt;
  }
}

}  // namespace

KeyTranslation TranslateKeyDown(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 modifiers, bool repeat) {
  KeyTranslation result;
  if (IsModifierKey(scancode)) {
    // A held Shift is one press, as on the PC, however long the window system repeats it.
    if (!repeat) result.event = InputEvent{InputEvent::Kind::Modifier, 0};
    return result;
  }
  if (WindowAlt(modifiers)) {
    if (scancode == SDL_SCANCODE_RETURN || scancode == SDL_SCANCODE_KP_ENTER) {
      // A repeat is ignored, otherwise holding the keys down would switch back and forth.
      result.windowKey = repeat ? WindowKey::Ignored : WindowKey::ToggleFullScreen;
      return result;
    }
    if (TypesText(keycode)) {
      // Only a to z are looked up, which also makes the cast to char fit. Other characters keep 0
      // and end as Ignored.
      const int altCode = keycode >= SDLK_a && keycode <= SDLK_z ? AltLetterScanCode(static_cast<char>(keycode)) : 0;
      if (repeat)
        result.windowKey = WindowKey::Ignored;
      else if (keycode == SDLK_g)
        result.windowKey = WindowKey::Grab;
      else if (altCode != 0)
        result.event = InputEvent{InputEvent::Kind::Extended, altCode};
      else
        result.windowKey = WindowKey::Ignored;
      // Set for repeats and ignored keys as well, so that a character pressed with Alt does not
      // also arrive as text. Alt with a key that types nothing, such as F1, goes on to ProgramKey.
      result.swallowText = true;
      return result;
    }
  }
  // Held keys repeat here, since `repeat` is not looked at for them. A key without a meaning of
  // its own leaves the event empty.
  result.event = ProgramKey(scancode, modifiers);
  return result;
}

void TranslateTextInput(std::string_view utf8, std::vector<InputEvent>& events) {
  // A broken sequence types nothing.
  for (std::size_t i = 0; i < utf8.size();) {
    const Utf8Sequence sequence = DecodeUtf8(utf8, i);
    // The position moves on before the checks, so a skipped sequence cannot hold up the loop.
    i += sequence.length;
    if (!sequence.valid || sequence.codePoint < 32 || sequence.codePoint == 127) continue;
    const int code = Cp437FromUnicode(sequence.codePoint);
    // Codes below 32 are dropped, so typed text cannot pass for a control key.
    if (code >= 32) events.push_back(Character(code));
  }
}

}  // namespace fourierlab
