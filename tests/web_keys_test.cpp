// What the keys of the browser page mean to the program: the browser names each key as
// the user's keyboard layout types it, and the program must see what the PC would have
// given it.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "display/keys.h"
#include "platform/web/web_keys.h"
#include "test_names.h"

namespace fourierlab {
namespace {

using Kind = InputEvent::Kind;
namespace mod = browser_key;

struct KeyCase {
  const char* key;
  int modifiers;
  std::optional<Kind> kind;  // nothing: the program does not see the press
  int code;
};

class BrowserKeyTest : public ::testing::TestWithParam<KeyCase> {};

TEST_P(BrowserKeyTest, Translates) {
  const KeyCase& c = GetParam();
  const std::optional<InputEvent> event = TranslateBrowserKey(c.key, c.modifiers);
  if (!c.kind) {
    EXPECT_FALSE(event.has_value()) << "kind " << static_cast<int>(event->kind) << " code " << event->code;
    return;
  }
  ASSERT_TRUE(event.has_value());
  EXPECT_EQ(event->kind, *c.kind);
  if (*c.kind != Kind::Modifier) {
    EXPECT_EQ(event->code, c.code);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Keys, BrowserKeyTest,
    ::testing::Values(
        // Characters as typed, German ones in code page 437.
        KeyCase{"1", 0, Kind::Character, '1'}, KeyCase{"g", 0, Kind::Character, 'g'},
        KeyCase{"G", 0, Kind::Character, 'G'}, KeyCase{" ", 0, Kind::Character, ' '},
        KeyCase{"ä", 0, Kind::Character, 0x84}, KeyCase{"Ö", 0, Kind::Character, 0x99},
        KeyCase{"ß", 0, Kind::Character, 0xE1}, KeyCase{"°", 0, Kind::Character, 0xF8},
        // AltGr arrives as Ctrl plus Alt on some systems and types @ on German keyboards.
        KeyCase{"@", mod::kCtrl | mod::kAlt, Kind::Character, '@'},
        KeyCase{"x", mod::kRepeat, Kind::Character, 'x'},
        // Characters without a code page 437 code, Ctrl shortcuts and Alt with a sign.
        KeyCase{"€", 0, std::nullopt, 0}, KeyCase{"r", mod::kCtrl, std::nullopt, 0},
        KeyCase{"7", mod::kAlt, std::nullopt, 0}, KeyCase{"Dead", 0, std::nullopt, 0},
        KeyCase{"", 0, std::nullopt, 0}, KeyCase{"\xC3", 0, std::nullopt, 0},
        KeyCase{"\x7F", 0, std::nullopt, 0}, KeyCase{"AudioVolumeUp", 0, std::nullopt, 0},
        // Alt with a letter is the extended key a PC reports for it, once however long it
        // is held: Alt+H, Alt+L and Alt+I are the window's keys, Alt+G does nothing.
        KeyCase{"h", mod::kAlt, Kind::Extended, 35}, KeyCase{"H", mod::kAlt, Kind::Extended, 35},
        KeyCase{"h", mod::kAlt | mod::kRepeat, std::nullopt, 0},
        KeyCase{"l", mod::kAlt, Kind::Extended, 38}, KeyCase{"L", mod::kAlt, Kind::Extended, 38},
        KeyCase{"l", mod::kAlt | mod::kRepeat, std::nullopt, 0}, KeyCase{"i", mod::kAlt, Kind::Extended, 23},
        KeyCase{"I", mod::kAlt, Kind::Extended, 23}, KeyCase{"i", mod::kAlt | mod::kRepeat, std::nullopt, 0},
        KeyCase{"g", mod::kAlt, Kind::Extended, 34},
        // Keys that type control codes.
        KeyCase{"Enter", 0, Kind::Character, kReturn}, KeyCase{"Escape", 0, Kind::Character, kEscape},
        KeyCase{"Backspace", 0, Kind::Character, kBackspace}, KeyCase{"Tab", 0, Kind::Character, kTab},
        // Extended keys, also with Alt or Ctrl held, and the keypad's cursor block.
        KeyCase{"F1", 0, Kind::Extended, scan::F1}, KeyCase{"F2", 0, Kind::Extended, scan::F2},
        KeyCase{"F10", 0, Kind::Extended, scan::F10}, KeyCase{"F11", 0, Kind::Extended, scan::F11},
        KeyCase{"F12", 0, Kind::Extended, scan::F12}, KeyCase{"F1", mod::kAlt, Kind::Extended, scan::F1},
        KeyCase{"ArrowUp", 0, Kind::Extended, scan::Up}, KeyCase{"ArrowDown", mod::kRepeat, Kind::Extended, scan::Down},
        KeyCase{"ArrowLeft", 0, Kind::Extended, scan::Left}, KeyCase{"ArrowRight", 0, Kind::Extended, scan::Right},
        KeyCase{"Home", 0, Kind::Extended, scan::Home}, KeyCase{"End", 0, Kind::Extended, scan::End},
        KeyCase{"PageUp", 0, Kind::Extended, scan::PgUp}, KeyCase{"PageDown", 0, Kind::Extended, scan::PgDn},
        KeyCase{"Insert", 0, Kind::Extended, scan::Ins}, KeyCase{"Delete", 0, Kind::Extended, scan::Del},
        // Shift alone is one press however long it is held.
        KeyCase{"Shift", 0, Kind::Modifier, 0}, KeyCase{"AltGraph", 0, Kind::Modifier, 0},
        KeyCase{"Shift", mod::kRepeat, std::nullopt, 0}),
    [](const ::testing::TestParamInfo<KeyCase>& testCase) { return (std::string_view(testCase.param.key) == " " ? std::string("Space") : testing::TestName(testCase.param.key)) + (testCase.param.modifiers ? "_with_" + std::to_string(testCase.param.modifiers) : std::string()); });

}  // namespace
}  // namespace fourierlab
