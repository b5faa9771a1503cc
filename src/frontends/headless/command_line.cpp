/*
 * Turns the arguments into a CommandLine in a single pass, stopping at the first mistake with a
 * message and nullopt. Checks that involve several options wait until the pass is over, so the
 * order of options does not matter to them. The key script is parsed last, because its timing
 * depends on --key-gap, which may follow --keys. --keys and --keys-file both fill the same `keys`
 * field.
 */
#include "frontends/headless/command_line.h"

#include "frontends/headless/key_file.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace fourierlab {
namespace {

// This limit and the next are written out again in the messages of --key-gap and --scale, so
// change both places together.
constexpr double kMaxKeyGapSeconds = 3600;
constexpr int kMaxScale = 16;

// Accepts only text that is a number to its last character: "1.5s" and "1,5" fail because
// from_chars stops early, in whatever locale. "inf" and "nan" do parse, so isfinite turns them
// away. `value` may have been changed even when the result is false.
bool ParseDouble(const std::string& text, double& value) {
  const auto [rest, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  return status == std::errc() && rest == text.data() + text.size() && std::isfinite(value);
}

std::string FormatSeconds(double seconds) {
  char text[32];
  // %g drops needless zeros: 1.0 gives "1", 0.25 gives "0.25".
  std::snprintf(text, sizeof text, "%g", seconds);
  return text;
}

// --keys-file FILE: the script comes from the file; --keys and --keys-file exclude each
// other, so a worksheet never depends on which of the two wins.
bool ReadKeysFileOption(CommandLine& line, bool& keysGiven, const std::optional<std::string>& path,
                        std::string* error) {
  // `error` is written without a null test here, so the caller has to pass a real string.
  if (!path || path->empty()) {
    *error = "option --keys-file needs a file name";
    return false;
  }
  // An earlier --keys-file sets this flag too, so a second one is refused as well.
  if (keysGiven) {
    *error = "options --keys and --keys-file cannot be used together";
    return false;
  }
  auto script = ReadKeyScriptFile(*path, error);
  if (!script) return false;
  line.keys = std::move(*script);
  // Also the mark by which a later --keys notices that a file was given.
  line.keysFile = *path;
  keysGiven = true;
  return true;
}

}  // namespace

std::string UsageText() {
  // The literals join into one string. Defaults and limits in it, such as the 48 hours, are plain
  // text and do not follow the constants.
  return "usage: fourierlab [--lang de|en] [--scale N] [--fullscreen] [--mute] [--grab-dir DIR] [--keys \"TOKENS\"]\n"
         "       fourierlab --headless [--lang de|en] --keys \"TOKENS\" [--out FILE.png] [--wav FILE.wav] [--key-gap SECONDS]\n"
         "\n"
         "  --headless          run without a window: keys from --keys, pictures and tones to files\n"
         "  --keys TOKENS       the keys to press (tokens below); the window presses them in real time\n"
         "  --keys-file FILE    the keys to press from FILE: tokens over any number of lines, # starts a comment\n"
         "  --out FILE.png      write the picture at the end of the script (- for standard output)\n"
         "  --wav FILE.wav      write the tones played, 16-bit mono PCM at 44100 Hz (- likewise)\n"
         "  --key-gap SECONDS   time between two key presses (default 1)\n"
         "  --report            print each line the window shows beside the picture (Alt+I's figures)\n"
         "  --scale N           desktop window: whole-number scale of the 640 x 480 picture\n"
         "  --fullscreen        desktop window: start in full screen (Alt+Enter switches)\n"
         "  --mute              desktop window: no sound\n"
         "  --grab-dir DIR      desktop window: where Alt+G saves GRAB_01.png ... (default .)\n"
         "  --trace-latency FILE  desktop window: log the time from each key to its picture (ms)\n"
         "  --lang de|en        the language of the screens: German or English (the window follows\n"
         "                      the locale without it, the headless runner speaks German)\n"
         "  --help              show this text\n"
         "  --version           show the version\n"
         "\n"
         "Tokens: a single character presses that key (1 g G j . -); Return Esc Backspace Tab\n"
         "Space Up Down Left Right Home End PgUp PgDn Ins Del F1 ... F12 Shift Ctrl Alt;\n"
         "Alt+H plays the curve of the lower plot (a key of the window, heard in --wav);\n"
         "Alt+L lets it sound on, following every change, until Alt+L again or the menu;\n"
         "Alt+I shows the ideal curve over the lower plot of the series screens (1 to 4, 7);\n"
         "text:STRING types STRING; KEY*N presses KEY N times; wait:SECONDS lets time pass;\n"
         "shot:FILE.png writes the picture one key gap later. A script lasts at most 48 hours.\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments, std::string* error) {
  CommandLine line;
  bool keysGiven = false;
  // Returns nullopt, so `return fail(...)` both records the message and ends the parse; a null
  // `error` just drops the message.
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string option = arguments[i];
    std::optional<std::string> inlineValue;
    // Only the first = splits, so --keys=text:a=b gives the value "text:a=b". "--out=" gives a
    // value that is present but empty, which is not the same as no value.
    if (const auto equals = option.find('='); option.starts_with("--") && equals != std::string::npos) {
      inlineValue = option.substr(equals + 1);
      option = option.substr(0, equals);
    }
    // Moves `i` on when it takes the next argument, so call it at most once for an option. That
    // argument is taken whatever it looks like: "--out --mute" names a file "--mute".
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    // A switch given a value, such as --mute=1, matches no branch and ends up as an unknown
    // option.
    auto noValue = [&]() { return !inlineValue; };
    if (option == "--headless" && noValue()) {
      line.headless = true;
    } else if (option == "--help" && noValue()) {
      line.help = true;
    } else if (option == "--version" && noValue()) {
      line.version = true;
    } else if (option == "--fullscreen" && noValue()) {
      line.fullScreen = true;
    } else if (option == "--mute" && noValue()) {
      line.mute = true;
    } else if (option == "--trace-latency") {
      const auto path = value();
      if (!path || path->empty()) return fail("option --trace-latency needs a file name");
      line.latencyTracePath = *path;
    } else if (option == "--grab-dir") {
      const auto folder = value();
      if (!folder || folder->empty()) return fail("option --grab-dir needs a folder");
      line.grabDirectory = *folder;
    } else if (option == "--lang") {
      const auto code = value();
      // A missing code and an unknown one both end as nullopt; the message quotes the code only if
      // there was one.
      const auto language = code ? LanguageNamed(*code) : std::nullopt;
      if (!language)
        return fail("option --lang needs de or en" + (code ? ", not '" + *code + "'" : std::string()));
      line.language = language;
    } else if (option == "--report" && noValue()) {
      line.report = true;
    } else if (option == "--keys-file") {
      // A string of its own, because `error` may be null and the helper needs one to write to.
      std::string fileError;
      if (!ReadKeysFileOption(line, keysGiven, value(), &fileError)) return fail(fileError);
    } else if (option == "--keys") {
      const auto text = value();
      // Only a missing value is refused: --keys "" is a valid way to give an empty script.
      if (!text) return fail("option --keys needs a value");
      // Tests the file name rather than keysGiven, so a repeated --keys is allowed and the last
      // one counts.
      if (!line.keysFile.empty()) return fail("options --keys and --keys-file cannot be used together");
      line.keys = *text;
      keysGiven = true;
    } else if (option == "--out" || option == "--wav") {
      const auto path = value();
      // "-" passes here like any name; the clash with --report is checked after the loop.
      if (!path || path->empty()) return fail("option " + option + " needs a file name");
      (option == "--out" ? line.outPath : line.wavPath) = *path;
    } else if (option == "--key-gap") {
      const auto text = value();
      double seconds = 0;
      // The missing value is tested first, then the number, then its range; the order keeps *text
      // from being read when there is none.
      if (!text || !ParseDouble(*text, seconds) || seconds < 0 || seconds > kMaxKeyGapSeconds)
        return fail("option --key-gap needs a number of seconds from 0 to 3600" +
                    (text ? ", not '" + *text + "'" : std::string()));
      line.keyGapSeconds = seconds;
    } else if (option == "--scale") {
      const auto text = value();
      double scale = 0;
      // Read as a double, so "2.0" is as good as "2", while "2.5" fails the comparison with its
      // floor. The range test comes before the cast to int, which therefore always fits.
      if (!text || !ParseDouble(*text, scale) || scale != std::floor(scale) || scale < 1 || scale > kMaxScale)
        return fail("option --scale needs a whole number from 1 to 16" +
                    (text ? ", not '" + *text + "'" : std::string()));
      line.scale = static_cast<int>(scale);
    } else {
      // Quotes the argument as typed, with any =value; `i` still points at it because value() was
      // not called.
      return fail("unknown option '" + arguments[i] + "' (see --help)");
    }
  }
  // Placed after the loop so that "--out a.png --headless" is accepted too.
  if (!line.headless && (!line.outPath.empty() || !line.wavPath.empty()))
    return fail("options --out and --wav need --headless");
  if (!line.headless && line.report) return fail("option --report needs --headless");
  if (line.report && (line.outPath == "-" || line.wavPath == "-"))
    return fail("option --report prints on standard output, which --out - or --wav - already takes");
  // Without either option the timeline stays as CommandLine made it.
  if (keysGiven) {
    std::string scriptError;
    auto timeline = ParseKeyTimeline(line.keys, line.keyGapSeconds, &scriptError);
    if (!timeline) return fail(scriptError);
    line.timeline = std::move(*timeline);
    // Measured on the parsed timeline, since waits and gaps add up across the script. A finish at
    // 190800 seconds is reported as 53.0 hours.
    if (const double seconds = line.timeline.finishSeconds(); seconds > kMaxScriptSeconds) {
      char hours[32];
      std::snprintf(hours, sizeof hours, "%.1f", seconds / 3600);
      return fail(std::string("key script: runs ") + hours + " hours with --key-gap " + FormatSeconds(line.keyGapSeconds) +
                  " (waits and key gaps), more than the 48 hours a run may last");
    }
  }
  return line;
}

}  // namespace fourierlab
