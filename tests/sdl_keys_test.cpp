// The keys of the desktop window: SDL key presses and typed text in, program keys out.
#if FOURIERLAB_HAVE_SDL
#include <gtest/gtest.h>

#include "platform/sdl/sdl_keys.h"

namespace fourierlab {
namespace {

using Kind = InputEvent::Kind;

// One row is a key press and what must come of it: scancode, keycode, modifiers and repeat go into
// TranslateKeyDown, the fields after them are the expected answer. The rows are filled by
// position, so a new or moved field has to be carried through the whole table.
struct KeyCase {
  const char* what;
  // Position and meaning are given separately because they can disagree: the AltGr row pairs the
  // place of the right Alt key with the keycode SDLK_MODE.
  SDL_Scancode scancode;
  SDL_Keycode keycode;
  // The modifiers held at the press, a modifier key's own bit included, as in the Shift rows. Left
  // or right Alt alone makes an Alt combination; KMOD_MODE, or left Ctrl together with right Alt,
  // is AltGr and must not be taken for one.
  Uint16 modifiers;
  // True for a press made by holding the key. Held Down and held Return give their event again,
  // held Shift gives nothing, and held Alt+H gives WindowKey::Ignored in place of a second event.
  bool repeat;
  // When false, kind and code are not compared; such rows fill them with Kind::Character and 0.
  bool seen;  // the program receives an event
  Kind kind;
  // The number means something only together with kind: a character code for Character (Return is
  // 13), a key number for Extended (Up is 72), and 0 for Modifier.
  int code;
  // Compared in every row, with or without an event. Ignored differs from None: the combination is
  // used up without any action, as with Alt+7, while None leaves the press to the program or to
  // the text input.
  WindowKey windowKey;
  // Whether text that comes with this press is to be dropped. The rows want it for Alt with a
  // letter or digit, held or not, but not for Alt+Return, nor for AltGr+Q, whose @ has to get
  // through.
  bool swallowText;
};

constexpr Uint16 kNone = KMOD_NONE;
// Num Lock must make no difference to Enter or Down, but it decides the keypad digits: keypad 8 is
// the extended key 72 without it and gives no event with it, since the digit then arrives as text.
constexpr Uint16 kNum = KMOD_NUM;

// Each row is translated on its own, so the order of the rows does not matter. What repeats is
// told by the repeat flag passed in, not by the row before.
TEST(SdlKeys, KeyPressesBecomeProgramKeysOrWindowKeys) {
  // The extended numbers are not one unbroken run: F1 to F10 go from 59 to 68 (59 + 9), but F11
  // and F12 are 133 and 134. F1, F2, F10, F11 and F12 therefore have rows of their own, which
  // catch a formula that simply counts on from F1.
  const KeyCase cases[] = {
      {"Return", SDL_SCANCODE_RETURN, SDLK_RETURN, kNone, false, true, Kind::Character, 13, WindowKey::None, false},
      {"keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, kNum, false, true, Kind::Character, 13, WindowKey::None, false},
      {"Esc", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, kNone, false, true, Kind::Character, 27, WindowKey::None, false},
      {"Backspace", SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, kNone, false, true, Kind::Character, 8, WindowKey::None, false},
      {"Tab", SDL_SCANCODE_TAB, SDLK_TAB, kNone, false, true, Kind::Character, 9, WindowKey::None, false},
      {"F1", SDL_SCANCODE_F1, SDLK_F1, kNone, false, true, Kind::Extended, 59, WindowKey::None, false},
      {"F2", SDL_SCANCODE_F2, SDLK_F2, kNone, false, true, Kind::Extended, 60, WindowKey::None, false},
      {"F10", SDL_SCANCODE_F10, SDLK_F10, kNone, false, true, Kind::Extended, 68, WindowKey::None, false},
      {"F11", SDL_SCANCODE_F11, SDLK_F11, kNone, false, true, Kind::Extended, 133, WindowKey::None, false},
      {"F12", SDL_SCANCODE_F12, SDLK_F12, kNone, false, true, Kind::Extended, 134, WindowKey::None, false},
      {"Up", SDL_SCANCODE_UP, SDLK_UP, kNone, false, true, Kind::Extended, 72, WindowKey::None, false},
      {"Down", SDL_SCANCODE_DOWN, SDLK_DOWN, kNum, false, true, Kind::Extended, 80, WindowKey::None, false},
      {"Left", SDL_SCANCODE_LEFT, SDLK_LEFT, kNone, false, true, Kind::Extended, 75, WindowKey::None, false},
      {"Right", SDL_SCANCODE_RIGHT, SDLK_RIGHT, kNone, false, true, Kind::Extended, 77, WindowKey::None, false},
      {"Home", SDL_SCANCODE_HOME, SDLK_HOME, kNone, false, true, Kind::Extended, 71, WindowKey::None, false},
      {"End", SDL_SCANCODE_END, SDLK_END, kNone, false, true, Kind::Extended, 79, WindowKey::None, false},
      {"PgUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, kNone, false, true, Kind::Extended, 73, WindowKey::None, false},
      {"PgDn", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, kNone, false, true, Kind::Extended, 81, WindowKey::None, false},
      {"Ins", SDL_SCANCODE_INSERT, SDLK_INSERT, kNone, false, true, Kind::Extended, 82, WindowKey::None, false},
      {"Del", SDL_SCANCODE_DELETE, SDLK_DELETE, kNone, false, true, Kind::Extended, 83, WindowKey::None, false},
      // The keypad without Num Lock is the cursor block; with it, its digits come as text.
      {"keypad 8", SDL_SCANCODE_KP_8, SDLK_KP_8, kNone, false, true, Kind::Extended, 72, WindowKey::None, false},
      {"keypad 4", SDL_SCANCODE_KP_4, SDLK_KP_4, kNone, false, true, Kind::Extended, 75, WindowKey::None, false},
      {"keypad 6", SDL_SCANCODE_KP_6, SDLK_KP_6, kNone, false, true, Kind::Extended, 77, WindowKey::None, false},
      {"keypad 2", SDL_SCANCODE_KP_2, SDLK_KP_2, kNone, false, true, Kind::Extended, 80, WindowKey::None, false},
      {"keypad 7", SDL_SCANCODE_KP_7, SDLK_KP_7, kNone, false, true, Kind::Extended, 71, WindowKey::None, false},
      {"keypad 1", SDL_SCANCODE_KP_1, SDLK_KP_1, kNone, false, true, Kind::Extended, 79, WindowKey::None, false},
      {"keypad 9", SDL_SCANCODE_KP_9, SDLK_KP_9, kNone, false, true, Kind::Extended, 73, WindowKey::None, false},
      {"keypad 3", SDL_SCANCODE_KP_3, SDLK_KP_3, kNone, false, true, Kind::Extended, 81, WindowKey::None, false},
      {"keypad 0", SDL_SCANCODE_KP_0, SDLK_KP_0, kNone, false, true, Kind::Extended, 82, WindowKey::None, false},
      {"keypad point", SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, kNone, false, true, Kind::Extended, 83, WindowKey::None, false},
      {"keypad 5", SDL_SCANCODE_KP_5, SDLK_KP_5, kNone, false, false, Kind::Character, 0, WindowKey::None, false},
      {"keypad 8 with Num Lock", SDL_SCANCODE_KP_8, SDLK_KP_8, kNum, false, false, Kind::Character, 0, WindowKey::None, false},
      // Printable keys type through the text input, not through the key.
      {"letter", SDL_SCANCODE_A, SDLK_a, kNone, false, false, Kind::Character, 0, WindowKey::None, false},
      {"shifted digit", SDL_SCANCODE_1, SDLK_1, KMOD_LSHIFT, false, false, Kind::Character, 0, WindowKey::None, false},
      {"space", SDL_SCANCODE_SPACE, SDLK_SPACE, kNone, false, false, Kind::Character, 0, WindowKey::None, false},
      // Auto-repeat repeats the press.
      {"held Down", SDL_SCANCODE_DOWN, SDLK_DOWN, kNone, true, true, Kind::Extended, 80, WindowKey::None, false},
      {"held Return", SDL_SCANCODE_RETURN, SDLK_RETURN, kNone, true, true, Kind::Character, 13, WindowKey::None, false},
      // Shift, Ctrl and Alt alone are presses that fill no buffer, once however long held.
      {"Shift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, false, true, Kind::Modifier, 0, WindowKey::None, false},
      {"right Shift", SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, KMOD_RSHIFT, false, true, Kind::Modifier, 0, WindowKey::None, false},
      {"Ctrl", SDL_SCANCODE_LCTRL, SDLK_LCTRL, KMOD_LCTRL, false, true, Kind::Modifier, 0, WindowKey::None, false},
      {"Alt", SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT, false, true, Kind::Modifier, 0, WindowKey::None, false},
      {"AltGr", SDL_SCANCODE_RALT, SDLK_MODE, KMOD_MODE, false, true, Kind::Modifier, 0, WindowKey::None, false},
      {"held Shift", SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT, true, false, Kind::Character, 0, WindowKey::None, false},
      // Alt+G and Alt+RETURN belong to the window; Alt with another letter is the
      // extended key a PC reports for it, once however long it is held.
      {"Alt+G", SDL_SCANCODE_G, SDLK_g, KMOD_LALT, false, false, Kind::Character, 0, WindowKey::Grab, true},
      {"right Alt+G", SDL_SCANCODE_G, SDLK_g, KMOD_RALT, false, false, Kind::Character, 0, WindowKey::Grab, true},
      {"Alt+Shift+G", SDL_SCANCODE_G, SDLK_g, KMOD_LALT | KMOD_LSHIFT, false, false, Kind::Character, 0, WindowKey::Grab, true},
      {"held Alt+G", SDL_SCANCODE_G, SDLK_g, KMOD_LALT, true, false, Kind::Character, 0, WindowKey::Ignored, true},
      {"Alt+H", SDL_SCANCODE_H, SDLK_h, KMOD_LALT, false, true, Kind::Extended, 35, WindowKey::None, true},
      {"held Alt+H", SDL_SCANCODE_H, SDLK_h, KMOD_LALT, true, false, Kind::Character, 0, WindowKey::Ignored, true},
      {"Alt+L", SDL_SCANCODE_L, SDLK_l, KMOD_LALT, false, true, Kind::Extended, 38, WindowKey::None, true},
      {"held Alt+L", SDL_SCANCODE_L, SDLK_l, KMOD_LALT, true, false, Kind::Character, 0, WindowKey::Ignored, true},
      {"Alt+I", SDL_SCANCODE_I, SDLK_i, KMOD_RALT, false, true, Kind::Extended, 23, WindowKey::None, true},
      {"Alt+X", SDL_SCANCODE_X, SDLK_x, KMOD_LALT, false, true, Kind::Extended, 45, WindowKey::None, true},
      {"Alt+7", SDL_SCANCODE_7, SDLK_7, KMOD_LALT, false, false, Kind::Character, 0, WindowKey::Ignored, true},
      {"Alt+Return", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, false, false, Kind::Character, 0, WindowKey::ToggleFullScreen, false},
      {"Alt+keypad Enter", SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER, KMOD_RALT, false, false, Kind::Character, 0, WindowKey::ToggleFullScreen, false},
      {"held Alt+Return", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT, true, false, Kind::Character, 0, WindowKey::Ignored, false},
      // AltGr types characters on German keyboards (AltGr+Q is @): those are the program's.
      {"AltGr+Q on X11", SDL_SCANCODE_Q, SDLK_q, KMOD_MODE, false, false, Kind::Character, 0, WindowKey::None, false},
      {"AltGr+Q on Windows", SDL_SCANCODE_Q, SDLK_q, KMOD_LCTRL | KMOD_RALT, false, false, Kind::Character, 0, WindowKey::None, false},
      // Alt with a function or cursor key is the plain key.
      {"Alt+F1", SDL_SCANCODE_F1, SDLK_F1, KMOD_LALT, false, true, Kind::Extended, 59, WindowKey::None, false},
      {"Alt+Up", SDL_SCANCODE_UP, SDLK_UP, KMOD_LALT, false, true, Kind::Extended, 72, WindowKey::None, false},
      {"Ctrl+Return", SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL, false, true, Kind::Character, 13, WindowKey::None, false},
      {"unknown key", SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, kNone, false, false, Kind::Character, 0, WindowKey::None, false},
  };
  for (const KeyCase& c : cases) {
    const KeyTranslation t = TranslateKeyDown(c.scancode, c.keycode, c.modifiers, c.repeat);
    // An assertion that ends the test at the first mismatch: the lines below read through t.event,
    // which must hold a value whenever the row expects one. The rows after a mismatch are then not
    // run.
    ASSERT_EQ(t.event.has_value(), c.seen) << c.what;
    if (c.seen) {
      EXPECT_EQ(t.event->kind, c.kind) << c.what;
      EXPECT_EQ(t.event->code, c.code) << c.what;
    }
    // Checked outside the condition because a window key comes without an event: Alt+G expects no
    // event but WindowKey::Grab.
    EXPECT_EQ(t.windowKey, c.windowKey) << c.what;
    // Independent of the event as well: Alt+H gives the extended key 35 and still drops its text,
    // or the program would receive an additional h. Held Alt+H has no event, yet its text must be
    // dropped too.
    EXPECT_EQ(t.swallowText, c.swallowText) << c.what;
  }
}

// The counterpart of the key table: letters, digits and blank give no event there and have to
// arrive here, while Return, Tab, Esc and Backspace give their event there and must not come a
// second time from text.
TEST(SdlKeys, TypedTextBecomesCodePage437Characters) {
  struct Case {
    const char* what;
    // The umlauts are written directly, so source and string literals must be UTF-8: ä has to
    // arrive as the two bytes c3 a4. In the broken row the literal is split before b, because
    // \xffb would be read as one hexadecimal escape. There c3 lacks its second byte and is
    // dropped, but the bracket after it is kept.
    const char* utf8;
    // Expected codes in typing order. ASCII characters keep their value, ä becomes 132, and an
    // empty list means that the text must give no event.
    std::vector<int> codes;
  } cases[] = {
      {"German letters as printed on the keys", "zyäöüßÄÖÜ", {'z', 'y', 132, 148, 129, 225, 142, 153, 154}},
      {"digits, signs and blank", "1.-, ", {'1', '.', '-', ',', ' '}},
      {"the at sign of AltGr+Q", "@", {'@'}},
      {"degree and micro", "°µ", {248, 230}},
      {"characters without a code are dropped", "a€b😀c", {'a', 'b', 'c'}},
      {"control codes come from the keys, not from text", "\r\t\x1b\x7f", {}},
      {"broken UTF-8 is dropped", "a\xc3(\xff" "b", {'a', '(', 'b'}},
      {"a sequence cut short at the end", "a\xe2\x82", {'a'}},
      {"empty text", "", {}},
  };
  for (const Case& c : cases) {
    // A new list for each row, so events of an earlier text cannot count for a later one.
    std::vector<InputEvent> events;
    TranslateTextInput(c.utf8, events);
    std::vector<int> codes;
    for (const InputEvent& event : events) {
      // The code alone would not do: 75 is the letter K as a character but the Left key as an
      // extended key.
      EXPECT_EQ(event.kind, Kind::Character) << c.what;
      codes.push_back(event.code);
    }
    // Comparing whole lists also catches a lost, doubled or swapped character, and a placeholder
    // put in for a dropped one: a, €, b, emoji, c must give exactly three codes.
    EXPECT_EQ(codes, c.codes) << c.what;
  }
}

}  // namespace
}  // namespace fourierlab
#endif
