#include "key_script_generator.h"

#include <algorithm>

namespace fourierlab::fuzz {
namespace {

const char* const kCursorKeys[] = {"Up", "Down", "Left", "Right"};
const char* const kMenuKeys[] = {"g", "G", "1", "2", "3", "4", "5", "6", "7", "8", "9", "f"};
const char* const kChoiceKeys[] = {"a", "b", "c", "d", "A", "D", "e", "x"};
const char* const kAnswerKeys[] = {"j", "J", "n", "N"};
const char* const kEditingKeys[] = {"Esc", "Backspace", "Space", "Tab", "Home", "End", "PgUp",
                                    "PgDn", "Ins", "Del"};
const char* const kOtherFunctionKeys[] = {"F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11"};
const char* const kModifierKeys[] = {"Shift", "Ctrl", "Alt", "Alt+H", "Alt+H", "Alt+L", "Alt+I"};
const char* const kColourKeys[] = {"c", "f", "s", "w", "Return", "q"};
// Numbers as pupils and testers type them: whole, fractional, signed, huge, tiny,
// non-finite words, decimal commas, exponents and plain mistakes.
const char* const kTypedNumbers[] = {
    "1", "2", "3", "2.5", "17", "18", "0", "-0", "100", "101", "-100", "-101", "50", "-45", "+90",
    "180", "-180", "720", "36", "37", "1000", "9999", "-9999", "0.5", ".5", "-.5", "1e38", "3.4e38",
    "3.5e38", "1e39", "-1e39", "1E300", "1e308", "1e99999999999", "99999999999999999999999999",
    "1e-45", "1.4e-45", "1e-46", "-1e-45", "1e-38", "0.0000001", "1e-99999999999", "inf", "-inf",
    "nan", "NaN", "Infinity", "2,5", "-1,75", "1,000,000", ",5", "", "abc", "--3", "+-2", ".", "-",
    "+", "e5", "1e", "1e+", "1d3", "0x1F", "12abc", "1.2.3", "00000000000000000007", "-0.0001"};

}  // namespace

long ScriptToken::Presses() const {
  switch (kind) {
    case Kind::Key: return 1;
    case Kind::Repeat: return count;
    case Kind::Typed: return static_cast<long>(text.size());
    case Kind::Wait: return 0;
    case Kind::Pointer: return text.starts_with("drag:") ? 3 : 1;
  }
  return 0;
}

std::string ScriptToken::Render(long presses) const {
  const long shown = std::min(presses, Presses());
  switch (kind) {
    case Kind::Key: return text;
    case Kind::Repeat: return shown == 1 ? text : text + "*" + std::to_string(shown);
    case Kind::Typed: return "text:" + text.substr(0, static_cast<std::size_t>(shown));
    case Kind::Wait: return "wait:" + text;
    case Kind::Pointer: return text;
  }
  return {};
}

long CountPresses(const std::vector<ScriptToken>& tokens) {
  long presses = 0;
  for (const ScriptToken& token : tokens) presses += token.Presses();
  return presses;
}

std::string RenderScript(const std::vector<ScriptToken>& tokens, long presses) {
  std::string script;
  long left = presses;
  for (const ScriptToken& token : tokens) {
    // Nothing after the last press: a wait there would only stretch the end.
    if (left <= 0) break;
    if (!script.empty()) script += ' ';
    script += token.Render(left);
    left -= token.Presses();
  }
  return script;
}

long RenderedPresses(const std::vector<ScriptToken>& tokens, long presses) {
  long rendered = 0;
  long left = presses;
  for (const ScriptToken& token : tokens) {
    if (left <= 0) break;
    const long all = token.Presses();
    rendered += token.kind == ScriptToken::Kind::Pointer ? all : std::min(left, all);
    left -= all;
  }
  return rendered;
}

int ScriptGenerator::Below(int limit) {
  return static_cast<int>(random_() % static_cast<std::uint64_t>(limit));
}

double ScriptGenerator::KeyGapSeconds() {
  static const double kGaps[] = {0.0625, 0.125, 0.25, 0.25, 0.375, 0.5, 0.625, 0.75, 1.0};
  return Pick(kGaps);
}

std::string ScriptGenerator::TypedNumberText() {
  if (Chance(60)) return Pick(kTypedNumbers);
  if (Chance(10)) {
    // Longer than the 255 characters a line holds. (Two statements: the order in which
    // the arguments of one call are evaluated differs between compilers.)
    const auto length = static_cast<std::size_t>(250 + Below(100));
    return std::string(length, static_cast<char>('1' + Below(9)));
  }
  // Random text from the characters a number is made of.
  static const char kNumberCharacters[] = "0123456789012345678901234567890123456789.-+eE,dD";
  std::string text;
  const int length = Below(16);
  for (int i = 0; i < length; ++i) text += kNumberCharacters[Below(static_cast<int>(sizeof kNumberCharacters) - 1)];
  return text;
}

void ScriptGenerator::AddTypedNumber(std::vector<ScriptToken>& tokens) {
  using Kind = ScriptToken::Kind;
  if (Chance(10)) tokens.push_back({Kind::Key, "Space", 1});
  std::string text = TypedNumberText();
  if (!text.empty()) tokens.push_back({Kind::Typed, text, 1});
  if (Chance(10)) tokens.push_back({Kind::Key, Chance(50) ? "Backspace" : "Left", 1});
  if (Chance(5)) tokens.push_back({Kind::Key, "Esc", 1});
  tokens.push_back({Kind::Key, "Return", 1});
}

void ScriptGenerator::AddScreenEntry(std::vector<ScriptToken>& tokens) {
  using Kind = ScriptToken::Kind;
  // The key sequences that open each screen from the menu; single random keys reach the
  // screens behind two keys (7 and a letter, a dialogue) too seldom.
  static const char* const kEntries[] = {"1", "2", "3", "4", "g", "7", "7", "7", "7", "5", "5", "6", "6", "f"};
  static const char* const kWaveformKeys[] = {"a", "b", "c", "d"};
  const std::string entry = Pick(kEntries);
  tokens.push_back({Kind::Key, entry, 1});
  if (entry == "7") {
    tokens.push_back({Kind::Key, Pick(kWaveformKeys), 1});
  } else if (entry == "5" || entry == "6") {
    const int numbers = 1 + Below(entry == "5" ? 18 : 6);
    for (int i = 0; i < numbers; ++i) AddTypedNumber(tokens);
  } else if (entry == "f") {
    tokens.push_back({Kind::Key, Pick(kColourKeys), 1});
  }
  // Now and then a key typed ahead at once, then the pointer at work while it waits.
  if (Chance(15)) {
    tokens.push_back({Kind::Key, Chance(50) ? Pick(kCursorKeys) : Pick(kMenuKeys), 1});
    AddPointer(tokens);
  }
  // Most of the time the pupil then works the screen with the cursor keys for a while.
  if (Chance(60)) {
    const int runs = 1 + Below(4);
    for (int i = 0; i < runs; ++i) {
      const long count = Chance(50) ? 1 : 2 + Below(Chance(30) ? 260 : 20);
      tokens.push_back({count == 1 ? Kind::Key : Kind::Repeat, Pick(kCursorKeys), count});
    }
  }
  // Or with the pointer: taps on bars, drags, the wheel, the key caps.
  if (Chance(30)) {
    const int actions = 1 + Below(4);
    for (int i = 0; i < actions; ++i) AddPointer(tokens);
  }
}

std::string ScriptGenerator::PointerPlace() {
  int x = 0;
  int y = 0;
  switch (Below(7)) {
    case 0:
    case 6:  // the key caps and arrows of the bottom band, some of which repeat when held
      x = Below(640);
      y = 460 + Below(20);
      break;
    case 1:  // the spectrum's bars and their labels
      x = 445 + Below(190);
      y = Below(460);
      break;
    case 2:  // the menu's lines and the choice of a waveform
      x = 40 + Below(460);
      y = 25 + Below(210);
      break;
    case 3:  // the exit question and the colour selection's lines
      x = 40 + Below(500);
      y = 280 + Below(180);
      break;
    case 4:
      x = Below(640);
      y = Below(480);
      break;
    default:  // the edit bar's arrows and key caps
      x = 90 + Below(140);
      y = 463 + Below(17);
  }
  return std::to_string(x) + "," + std::to_string(y);
}

void ScriptGenerator::AddPointer(std::vector<ScriptToken>& tokens) {
  using Kind = ScriptToken::Kind;
  const int roll = Below(10);
  std::string token;
  if (roll < 4) {
    token = "click:" + PointerPlace();
  } else if (roll < 8) {
    // Some drags start on a bar and go up or down it; others run anywhere.
    const std::string from = PointerPlace();
    token = "drag:" + from + "," + (Chance(50) ? PointerPlace() : from.substr(0, from.find(',')) + "," +
                                                                   std::to_string(Below(480)));
  } else {
    static const int kNotches[] = {1, -1, 2, -3, 5, -10, 50, -50};
    token = "wheel:" + PointerPlace() + "," + std::to_string(Pick(kNotches));
  }
  tokens.push_back({Kind::Pointer, token, 1});
}

void ScriptGenerator::AddUnit(std::vector<ScriptToken>& tokens) {
  using Kind = ScriptToken::Kind;
  const int roll = Below(100);
  if (roll < 20) {
    tokens.push_back({Kind::Key, Pick(kCursorKeys), 1});
  } else if (roll < 28) {
    AddPointer(tokens);
  } else if (roll < 34) {
    // Long runs of one cursor key reach the limits of the amplitudes and selections.
    tokens.push_back({Kind::Repeat, Pick(kCursorKeys), 2 + Below(Chance(30) ? 260 : 20)});
  } else if (roll < 42) {
    tokens.push_back({Kind::Key, std::string(1, static_cast<char>('0' + Below(10))), 1});
  } else if (roll < 50) {
    tokens.push_back({Kind::Key, "Return", 1});
    // Most RETURNs on the exit question are answered "no", so runs last longer.
    if (Chance(60)) tokens.push_back({Kind::Key, Chance(50) ? "n" : "N", 1});
  } else if (roll < 53) {
    tokens.push_back({Kind::Key, "F1", 1});
  } else if (roll < 56) {
    tokens.push_back({Kind::Key, "F2", 1});
  } else if (roll < 59) {
    tokens.push_back({Kind::Key, "F12", 1});
  } else if (roll < 63) {
    tokens.push_back({Kind::Key, Pick(kMenuKeys), 1});
  } else if (roll < 67) {
    AddScreenEntry(tokens);
  } else if (roll < 70) {
    tokens.push_back({Kind::Key, Pick(kChoiceKeys), 1});
  } else if (roll < 72) {
    tokens.push_back({Kind::Key, Pick(kAnswerKeys), 1});
  } else if (roll < 74) {
    tokens.push_back({Kind::Key, Pick(kColourKeys), 1});
  } else if (roll < 86) {
    AddTypedNumber(tokens);
  } else if (roll < 90) {
    tokens.push_back({Kind::Key, Pick(kEditingKeys), 1});
  } else if (roll < 92) {
    tokens.push_back({Kind::Key, Pick(kOtherFunctionKeys), 1});
  } else if (roll < 93) {
    tokens.push_back({Kind::Key, Pick(kModifierKeys), 1});
  } else if (roll < 95) {
    tokens.push_back({Kind::Key, std::string(1, static_cast<char>('!' + Below(94))), 1});
  } else {
    // Time passes: blinking prompts, tone queues and delays run on.
    static const char* const kWaits[] = {"0.25", "0.5", "1", "2", "5", "10"};
    tokens.push_back({Kind::Wait, Pick(kWaits), 0});
  }
}

std::vector<ScriptToken> ScriptGenerator::Generate(long presses) {
  std::vector<ScriptToken> tokens;
  long count = 0;
  while (count < presses) {
    const std::size_t before = tokens.size();
    AddUnit(tokens);
    for (std::size_t i = before; i < tokens.size(); ++i) count += tokens[i].Presses();
  }
  return tokens;
}

}  // namespace fourierlab::fuzz
