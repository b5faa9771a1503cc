#include "script/key_script.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <utility>

#include "display/keys.h"
#include "display/text.h"
#include "platform/canvas.h"
#include "platform/cp437.h"

namespace fourierlab {
namespace {

using Kind = InputEvent::Kind;

struct NamedKey {
  std::string_view name;
  InputEvent event;
};

const std::array<NamedKey, 30> kNamedKeys = {{
    {"Return", {Kind::Character, kReturn}},   {"Esc", {Kind::Character, kEscape}},
    {"Backspace", {Kind::Character, kBackspace}}, {"Tab", {Kind::Character, kTab}},
    {"Space", {Kind::Character, ' '}},         {"Up", {Kind::Extended, scan::Up}},
    {"Down", {Kind::Extended, scan::Down}},    {"Left", {Kind::Extended, scan::Left}},
    {"Right", {Kind::Extended, scan::Right}},  {"Home", {Kind::Extended, scan::Home}},
    {"End", {Kind::Extended, scan::End}},      {"PgUp", {Kind::Extended, scan::PgUp}},
    {"PgDn", {Kind::Extended, scan::PgDn}},    {"Ins", {Kind::Extended, scan::Ins}},
    {"Del", {Kind::Extended, scan::Del}},      {"F1", {Kind::Extended, 59}},
    {"F2", {Kind::Extended, 60}},              {"F3", {Kind::Extended, 61}},
    {"F4", {Kind::Extended, 62}},              {"F5", {Kind::Extended, 63}},
    {"F6", {Kind::Extended, 64}},              {"F7", {Kind::Extended, 65}},
    {"F8", {Kind::Extended, 66}},              {"F9", {Kind::Extended, 67}},
    {"F10", {Kind::Extended, 68}},             {"F11", {Kind::Extended, scan::F11}},
    {"F12", {Kind::Extended, scan::F12}},      {"Shift", {Kind::Modifier, 0}},
    {"Ctrl", {Kind::Modifier, 0}},             {"Alt", {Kind::Modifier, 0}},
}};

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// The code of a token that is one character (one UTF-8 sequence), or -1.
int SingleCharacterCode(std::string_view token) {
  int unmapped = 0;
  const std::string codes = Cp437FromUtf8(token, &unmapped);
  if (codes.size() != 1 || unmapped != 0) return -1;
  const auto code = static_cast<unsigned char>(codes[0]);
  return code < 32 ? -1 : code;
}

// The comma-separated whole numbers of `text`, or nullopt when it is anything else.
// Read as 64-bit numbers on every platform, so a value too large for the canvas gets the
// same message in the window, the runner and the page.
std::optional<std::vector<long long>> NumberList(std::string_view text) {
  std::vector<long long> numbers;
  std::size_t position = 0;
  for (;;) {
    const std::size_t comma = std::min(text.find(',', position), text.size());
    const std::string_view part = text.substr(position, comma - position);
    long long value = 0;
    const auto [rest, status] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || status != std::errc() || rest != part.data() + part.size()) return std::nullopt;
    numbers.push_back(value);
    if (comma == text.size()) return numbers;
    position = comma + 1;
  }
}

bool OnCanvas(long long x, long long y) { return x >= 0 && x < kCanvasWidth && y >= 0 && y < kCanvasHeight; }

// The wheel notches one token may turn.
constexpr long long kMaxWheelNotches = 50;


// True when `text` is well-formed UTF-8: no stray or missing continuation byte, no
// overlong form, no surrogate, nothing beyond U+10FFFF.
bool ValidUtf8(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : (lead >> 4) == 0xE ? 3
                                     : lead >= 0xF0 && lead <= 0xF4   ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) return false;
    char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
      if ((next & 0xC0) != 0x80) return false;
      codePoint = (codePoint << 6) | (next & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (codePoint < kSmallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
      return false;
    i += static_cast<std::size_t>(length);
  }
  return true;
}

// The token for a message: control bytes, and every byte above 127 of a token that is
// not UTF-8, as \xNN.
std::string Quoted(std::string_view token) {
  const bool utf8 = ValidUtf8(token);
  std::string shown;
  std::size_t used = 0;
  auto continuation = [&] { return utf8 && (static_cast<unsigned char>(token[used]) & 0xC0) == 0x80; };
  for (; used < token.size() && (shown.size() < 60 || continuation()); ++used) {
    const char c = token[used];
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32 || byte == 127 || (byte >= 128 && !utf8)) {
      const char* digits = "0123456789abcdef";
      shown += {'\\', 'x', digits[byte >> 4], digits[byte & 15]};
    } else {
      shown += c;
    }
  }
  if (used < token.size()) shown += "...";
  return "'" + shown + "'";
}

}  // namespace

std::optional<InputEvent> KeyFromName(std::string_view name) {
  if (const int code = SingleCharacterCode(name); code >= 0) return InputEvent{Kind::Character, code};
  for (const NamedKey& key : kNamedKeys)
    if (SameName(key.name, name)) return key.event;
  // Alt with a letter: the extended key a PC reports for it (Alt+H, Alt+L, Alt+I are the
  // window's keys).
  if (name.size() == 5 && SameName(name.substr(0, 4), "Alt+")) {
    if (const int code = AltLetterScanCode(name[4]); code != 0) return InputEvent{Kind::Extended, code};
  }
  return std::nullopt;
}

std::optional<double> ParseDecimalNumber(std::string_view text) {
  double value = 0;
#if defined(__cpp_lib_to_chars)
  const auto [rest, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (status != std::errc() || rest != text.data() + text.size()) return std::nullopt;
#else
  // Libraries without from_chars for real numbers (the browser build's, libc++ before
  // version 20, Apple's): strtod rounds correctly as well, and reads the same text once
  // everything from_chars would refuse (a sign +, hexadecimal, blanks) is refused first,
  // and so is a number too large for a double or so small that only 0 is left (a tiny
  // one that still has digits stays, as from_chars keeps it). The program never sets a
  // locale, so the decimal point is always a point.
  if (text.empty() || text.find_first_not_of("0123456789.eE+-") != std::string_view::npos || text[0] == '+')
    return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  value = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return std::nullopt;
  if (errno == ERANGE && (value == 0 || std::isinf(value))) return std::nullopt;
#endif
  // inf and nan are no decimal numbers, whichever way they were read.
  if (!std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<std::string> TokenOfKey(const InputEvent& event) {
  const bool anyCode = event.kind == Kind::Modifier;
  for (const NamedKey& key : kNamedKeys)
    if (key.event.kind == event.kind && (anyCode || key.event.code == event.code)) return std::string(key.name);
  if (event.kind == Kind::Extended) {
    for (char letter = 'A'; letter <= 'Z'; ++letter)
      if (AltLetterScanCode(letter) == event.code) return std::string("Alt+") + letter;
  }
  if (event.kind != Kind::Character || event.code < 33 || event.code > 255 || event.code == 127) return std::nullopt;
  const std::string code(1, static_cast<char>(event.code));
  std::string token = event.code < 128 ? code : Utf8FromCp437(code);
  if (token.empty() || !KeyFromName(token)) return std::nullopt;
  return token;
}

namespace {

std::string PointToken(const char* kind, std::initializer_list<int> numbers) {
  std::string token = kind;
  for (int n : numbers) token += (token.back() == ':' ? "" : ",") + std::to_string(n);
  return token;
}

}  // namespace

std::vector<std::string> PointerTokens::Finish() {
  if (!held_) return {};
  Press press = std::move(*held_);
  held_.reset();
  if (press.stroke) {
    std::string token = "stroke:";
    for (const Point& point : press.path) {
      token += (token.back() == ':' ? "" : ",") + std::to_string(static_cast<int>(point.x)) + "," +
               std::to_string(static_cast<int>(point.y));
    }
    std::vector<std::string> tokens{std::move(token)};
    for (std::string& wheel : press.wheels) tokens.push_back(std::move(wheel));
    return tokens;
  }
  if (!press.dragged) {
    std::vector<std::string> tokens{PointToken("click:", {static_cast<int>(press.start.x), static_cast<int>(press.start.y)})};
    for (std::string& wheel : press.wheels) tokens.push_back(std::move(wheel));
    return tokens;
  }
  Point end = press.at;
  if (!BeyondDragThreshold(press.start, end)) {
    // Moved away and back to its press: still a drag, which a drag token's one move must
    // reach beyond the threshold. The screens' drags follow the pointer's height, so the
    // end moves sideways by the threshold.
    end.x = press.start.x + kDragThresholdPixels < kCanvasWidth ? press.start.x + kDragThresholdPixels
                                                                 : press.start.x - kDragThresholdPixels;
  }
  return {PointToken("drag:", {static_cast<int>(press.start.x), static_cast<int>(press.start.y),
                               static_cast<int>(end.x), static_cast<int>(end.y)})};
}

std::vector<std::string> PointerTokens::Add(const InputEvent& event) {
  using Gesture = InputEvent::PointerAction;
  std::vector<std::string> tokens;
  if (event.kind != Kind::Pointer) return tokens;
  switch (event.pointer) {
    case Gesture::Move:
    case Gesture::Up: {
      if (!held_) break;
      // Off the canvas, a move or a release ends at its edge.
      const Point at = ClampedToCanvas(event.x, event.y);
      if (held_->stroke) {
        // Every point of a stroke counts; one standing where the last did adds nothing.
        if (held_->path.back() != at && held_->path.size() < kMaxStrokePoints) held_->path.push_back(at);
      } else {
        if (BeyondDragThreshold(held_->start, at)) held_->dragged = true;
        if (held_->dragged) held_->at = at;
      }
      if (event.pointer == Gesture::Up) tokens = Finish();
      break;
    }
    case Gesture::Down:
    case Gesture::Tap: {
      // A second press ends the one before where it was.
      tokens = Finish();
      if (!OnCanvas(event.x, event.y)) break;
      if (event.pointer == Gesture::Tap) {
        tokens.push_back(PointToken("click:", {event.x, event.y}));
      } else {
        held_ = Press{{event.x, event.y}, {event.x, event.y}, false, {}, false, {}};
        if (drawsAt && drawsAt(event.x, event.y)) {
          held_->stroke = true;
          held_->path.push_back({event.x, event.y});
        }
      }
      break;
    }
    case Gesture::Wheel: {
      if (!OnCanvas(event.x, event.y) || event.code == 0) break;
      const long long notches = std::clamp(static_cast<long long>(event.code), -kMaxWheelNotches, kMaxWheelNotches);
      std::string token = PointToken("wheel:", {event.x, event.y, static_cast<int>(notches)});
      if (held_) {
        held_->wheels.push_back(std::move(token));
      } else {
        tokens.push_back(std::move(token));
      }
      break;
    }
  }
  return tokens;
}

bool ReadKeyScript(std::string_view script, const std::function<void(const ScriptStep&, long)>& add, long& presses,
                   std::string* error, Language messages) {
  const Catalogue& texts = messages.texts();
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return false;
  };
  // A message on one token.
  auto failOn = [&](std::string_view message, std::string_view token) {
    return fail(Filled(message, {{"token", Quoted(token)}}));
  };
  const auto tooMany = [&]() { return fail(Filled(texts.scriptTooManyPresses, {{"most", std::to_string(kMaxScriptPresses)}})); };
  auto addPresses = [&](const InputEvent& event, long count) {
    presses += count;
    add({ScriptStep::Kind::Press, event, 0, {}}, count);
  };
  std::size_t position = 0;
  while (position < script.size()) {
    const std::size_t start = script.find_first_not_of(" \t\r\n", position);
    if (start == std::string_view::npos) break;
    const std::size_t end = std::min(script.find_first_of(" \t\r\n", start), script.size());
    const std::string_view token = script.substr(start, end - start);
    position = end;

    if (!ValidUtf8(token)) return failOn(texts.scriptNotUtf8, token);
    if (token.starts_with("text:")) {
      int unmapped = 0;
      const std::string codes = Cp437FromUtf8(token.substr(5), &unmapped);
      if (unmapped > 0)
        return failOn(texts.scriptUnshownCharacter, token);
      if (std::any_of(codes.begin(), codes.end(), [](char c) { return static_cast<unsigned char>(c) < 32; }))
        return failOn(texts.scriptControlCode, token);
      if (presses + static_cast<long>(codes.size()) > kMaxScriptPresses)
        return tooMany();
      for (char c : codes) addPresses({Kind::Character, static_cast<unsigned char>(c)}, 1);
      continue;
    }
    if (token.starts_with("wait:")) {
      const std::optional<double> number = ParseDecimalNumber(token.substr(5));
      const double seconds = number.value_or(0);
      if (!number || !std::isfinite(seconds) || seconds < 0 || seconds > kMaxWaitSeconds)
        return failOn(texts.scriptBadWait, token);
      add({ScriptStep::Kind::Wait, {}, seconds, {}}, 1);
      continue;
    }
    if (token.starts_with("click:") || token.starts_with("drag:") || token.starts_with("wheel:")) {
      const std::size_t colon = token.find(':');
      const std::string_view kind = token.substr(0, colon);
      const std::size_t wanted = kind == "drag" ? 4 : kind == "wheel" ? 3 : 2;
      const auto numbers = NumberList(token.substr(colon + 1));
      const char* shape = kind == "drag" ? "X1,Y1,X2,Y2" : kind == "wheel" ? "X,Y,N" : "X,Y";
      if (!numbers || numbers->size() != wanted)
        return fail(Filled(texts.scriptNeedsNumbers, {{"token", Quoted(token)}, {"shape", shape}}));
      const std::vector<long long>& n = *numbers;
      if (!OnCanvas(n[0], n[1]) || (kind == "drag" && !OnCanvas(n[2], n[3])))
        return failOn(texts.scriptOffCanvas, token);
      if (kind == "wheel" && (n[2] == 0 || n[2] < -kMaxWheelNotches || n[2] > kMaxWheelNotches))
        return failOn(texts.scriptWheelNotches, token);
      auto at = [&](InputEvent::PointerAction action, long long x, long long y, long long code = 0) {
        add({ScriptStep::Kind::Press,
             PointerEvent(action, static_cast<int>(x), static_cast<int>(y), static_cast<int>(code)), 0, {}}, 1);
        ++presses;
      };
      if (presses + static_cast<long>(wanted) > kMaxScriptPresses)
        return tooMany();
      if (kind == "click") {
        at(InputEvent::PointerAction::Tap, n[0], n[1]);
      } else if (kind == "wheel") {
        at(InputEvent::PointerAction::Wheel, n[0], n[1], n[2]);
      } else {
        at(InputEvent::PointerAction::Down, n[0], n[1]);
        at(InputEvent::PointerAction::Move, n[2], n[3]);
        at(InputEvent::PointerAction::Up, n[2], n[3]);
      }
      continue;
    }
    if (token.starts_with("stroke:")) {
      // A stroke on a drawing area: the press at the first point, a move to each point
      // after it and the release at the last, all at once, as fast as it was drawn.
      const auto numbers = NumberList(token.substr(7));
      if (!numbers || numbers->empty() || numbers->size() % 2 != 0 || numbers->size() / 2 > kMaxStrokePoints)
        return fail(Filled(texts.scriptStrokeNeeds, {{"token", Quoted(token)}, {"most", std::to_string(kMaxStrokePoints)}}));
      const std::vector<long long>& n = *numbers;
      for (std::size_t i = 0; i < n.size(); i += 2)
        if (!OnCanvas(n[i], n[i + 1]))
          return failOn(texts.scriptOffCanvas, token);
      const long points = static_cast<long>(n.size() / 2);
      if (presses + points + 1 > kMaxScriptPresses)
        return tooMany();
      for (std::size_t i = 0; i < n.size(); i += 2) {
        const auto action = i == 0 ? InputEvent::PointerAction::Down : InputEvent::PointerAction::Move;
        add({ScriptStep::Kind::Press, PointerEvent(action, static_cast<int>(n[i]), static_cast<int>(n[i + 1])), 0, {}, i > 0}, 1);
      }
      add({ScriptStep::Kind::Press,
           PointerEvent(InputEvent::PointerAction::Up, static_cast<int>(n[n.size() - 2]), static_cast<int>(n[n.size() - 1])), 0,
           {}, true},
          1);
      presses += points + 1;
      continue;
    }
    if (token.starts_with("shot:")) {
      if (token.size() == 5) return failOn(texts.scriptShotNoFile, token);
      // A control character in a file name would reach a terminal whenever the name is
      // shown (ls, a message), where it can move the cursor or change colours.
      const std::string_view name = token.substr(5);
      for (std::size_t i = 0; i < name.size(); ++i) {
        const auto byte = static_cast<unsigned char>(name[i]);
        const bool c1 = byte == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) <= 0x9F;
        if (byte < 32 || byte == 127 || c1)
          return failOn(texts.scriptShotControl, token);
      }
      add({ScriptStep::Kind::Shot, {}, 0, std::string(token.substr(5))}, 1);
      continue;
    }

    std::string_view name = token;
    long count = 1;
    if (const std::size_t star = token.rfind('*'); star != std::string_view::npos && star > 0 &&
                                                 star + 1 < token.size()) {
      const std::string_view digits = token.substr(star + 1);
      long value = 0;
      const auto [rest, status] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
      if (status == std::errc() && rest == digits.data() + digits.size()) {
        if (value < 0 || value > kMaxScriptPresses)
          return failOn(texts.scriptRepeatCount, token);
        name = token.substr(0, star);
        count = value;
      } else if (digits.find_first_not_of("0123456789") == std::string_view::npos) {
        return failOn(texts.scriptRepeatCount, token);
      }
    }
    const std::optional<InputEvent> key = KeyFromName(name);
    if (!key) return fail(Filled(texts.scriptUnknownKey, {{"key", Quoted(name)}, {"token", Quoted(token)}}));
    if (presses + count > kMaxScriptPresses)
      return tooMany();
    addPresses(*key, count);
  }
  return true;
}

std::optional<std::vector<ScriptStep>> ParseKeyScript(std::string_view script, std::string* error, Language messages) {
  std::vector<ScriptStep> steps;
  long presses = 0;
  const auto add = [&](const ScriptStep& step, long count) {
    for (long i = 0; i < count; ++i) steps.push_back(step);
  };
  if (!ReadKeyScript(script, add, presses, error, messages)) return std::nullopt;
  return steps;
}

std::optional<KeyTimeline> ParseKeyTimeline(std::string_view script, double keyGapSeconds, std::string* error,
                                            Language messages) {
  KeyTimeline timeline(keyGapSeconds);
  // A step takes at most one and a half times the bytes of its token and the blank after
  // it (a key of one character: three bytes).
  timeline.Reserve(script.size() + script.size() / 2 + 16);
  long presses = 0;
  if (!ReadKeyScript(script, [&](const ScriptStep& step, long count) { timeline.Add(step, count); }, presses, error,
                     messages))
    return std::nullopt;
  if (const double seconds = timeline.finishSeconds(); seconds > kMaxScriptSeconds) {
    char hours[32];
    std::snprintf(hours, sizeof hours, "%.1f", seconds / 3600);
    char gap[32];
    std::snprintf(gap, sizeof gap, "%g", keyGapSeconds);
    if (error)
      *error = Filled(messages.texts().scriptTooLong, {{"hours", hours}, {"gap", gap}});
    return std::nullopt;
  }
  return timeline;
}

void LessonPauses::Restart(double nowSeconds) {
  lastEndSeconds_ = nowSeconds;
  startSeconds_ = nowSeconds;
  held_ = false;
}

void LessonPauses::ActionStarted(double nowSeconds) { startSeconds_ = nowSeconds; }

void LessonPauses::PointerEvent(const InputEvent& event, double nowSeconds) {
  using Gesture = InputEvent::PointerAction;
  if (event.kind != Kind::Pointer) return;
  switch (event.pointer) {
    case Gesture::Down:
      // The action begins with the press; a second press ends the one before.
      ActionStarted(nowSeconds);
      held_ = true;
      break;
    case Gesture::Tap:
      ActionStarted(nowSeconds);
      held_ = false;
      break;
    case Gesture::Wheel:
      if (!held_) ActionStarted(nowSeconds);
      break;
    case Gesture::Up:
      held_ = false;
      break;
    case Gesture::Move:
      break;
  }
}

std::optional<std::string> LessonPauses::WaitBeforeAction() const {
  const double pause = startSeconds_ - lastEndSeconds_ - gapSeconds_;
  if (!(pause >= kShortestKeptPauseSeconds)) return std::nullopt;
  const long tenths = std::lround(std::min(pause, kLongestKeptPauseSeconds) * 10);
  std::string token = "wait:" + std::to_string(tenths / 10);
  if (tenths % 10 != 0) token += "." + std::to_string(tenths % 10);
  return token;
}

void LessonPauses::ActionEnded(double nowSeconds) { lastEndSeconds_ = nowSeconds; }

}  // namespace fourierlab
