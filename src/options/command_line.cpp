#include "options/command_line.h"
#include "files/sound_file.h"

#include <algorithm>

#include "script/key_file.h"
#include "script/seed.h"
#include "files/picture_files.h"

#include <cmath>
#include <cstdio>

namespace fourierlab {
namespace {

constexpr double kMaxKeyGapSeconds = 3600;
constexpr int kMaxScale = 16;

bool ParseDouble(const std::string& text, double& value) {
  const std::optional<double> number = ParseDecimalNumber(text);
  if (number) value = *number;
  return number.has_value();
}

// Command-line conventions: every option at most once, no operands.
bool SeenBefore(std::vector<std::string>& seen, const std::string& option) {
  if (std::find(seen.begin(), seen.end(), option) != seen.end()) return true;
  seen.push_back(option);
  return false;
}

std::string RepeatedOptionMessage(const std::string& option) {
  return "option " + option + " given twice (see --help)";
}

bool IsOperand(const std::string& argument) { return argument.empty() || !argument.starts_with("-") || argument == "-"; }

std::string UnexpectedArgumentMessage(const std::string& argument) {
  return "unexpected argument '" + argument + "' (see --help)";
}

// A headless run without keys and without a picture to write would do nothing at all.
std::optional<std::string> NothingToDo(const CommandLine& line, bool keysGiven) {
  if (!line.headless || line.help || line.version || keysGiven || !line.outPath.empty() || !line.wavPath.empty() ||
      !line.coefficientsPath.empty())
    return std::nullopt;
  return std::string("--headless has nothing to do: give --keys \"TOKENS\" or --out FILE.png (see --help)");
}

// --keys-file FILE: the script comes from the file; --keys and --keys-file exclude each
// other, so a worksheet never depends on which of the two wins.
bool ReadKeysFileOption(CommandLine& line, bool& keysGiven, const std::optional<std::string>& path,
                        std::string* error) {
  if (!path || path->empty()) {
    *error = "option --keys-file needs a file name";
    return false;
  }
  if (keysGiven) {
    *error = "options --keys and --keys-file cannot be used together";
    return false;
  }
  auto script = ReadKeyScriptFile(*path, error);
  if (!script) return false;
  line.keys = std::move(*script);
  line.keysFile = *path;
  keysGiven = true;
  return true;
}

}  // namespace

std::string UsageText() {
  return "Usage: fourierlab [--lang CODE] [--scale N] [--fullscreen]\n"
         "                  [--scale-mode integer|fill] [--mute] [--grab-dir DIR]\n"
         "                  [--keys \"TOKENS\" | --keys-file FILE] [--key-gap SECONDS]\n"
         "                  [--trace-latency FILE] [--seed N] [--describe]\n"
         "                  [--steady] [--wave-file FILE.wav]\n"
         "       fourierlab --headless [--lang CODE] --keys \"TOKENS\" | --keys-file FILE\n"
         "                  [--out FILE.png] [--wav FILE.wav] [--key-gap SECONDS]\n"
         "                  [--out-scale N] [--report] [--seed N] [--describe]\n"
         "                  [--steady] [--wave-file FILE.wav] [--coefficients FILE.tsv]\n"
         "       fourierlab --help | --version\n"
         "\n"
         "Without --headless the program opens a window with sound; with it, it presses\n"
         "the keys of --keys and writes pictures and tones to files.\n"
         "\n"
         "Options:\n"
         "  --headless            run without a window: keys from --keys, output to files\n"
         "  --keys TOKENS         the keys to press, tokens below (live in the window)\n"
         "  --keys-file FILE      the keys to press from FILE: tokens over any number of\n"
         "                        lines, # starts a comment\n"
         "  --out FILE.png        write the picture at the end of the script (headless;\n"
         "                        - for standard output)\n"
         "  --wav FILE.wav        write the tones played, 16-bit mono 44100 Hz (headless;\n"
         "                        - likewise)\n"
         "  --out-scale N         pictures of --out and shot: N times larger (1 to 8),\n"
         "                        for printing (headless)\n"
         "  --key-gap SECONDS     time between two key presses, 0 to 3600 (default 1)\n"
         "  --report              print each line the window shows beside the picture\n"
         "                        (Alt+I's figures, the wave puzzle's hints; headless),\n"
         "                        after the key it follows or the shot it stands at\n"
         "  --seed N              the wave puzzle's targets from seed N, 0 to 4294967295:\n"
         "                        the same seed gives the same targets (default: a new\n"
         "                        seed each run)\n"
         "  --describe            print the screens in words as they change, for a\n"
         "                        screen reader (Alt+D says the whole screen again)\n"
         "  --steady              prompts show their question mark without blinking\n"
         "  --wave-file FILE.wav  start on the drawing screen (8) with one period of the\n"
         "                        file's sound: mono or stereo, 8, 16 or 24-bit PCM or\n"
         "                        32-bit float, any sample rate\n"
         "  --coefficients FILE   write the harmonics 0 to 17 of the drawing screen's\n"
         "                        curve as a table (TSV): order, amplitude, phase_deg\n"
         "                        (headless; - for standard output)\n"
         "  --scale N             window: whole-number scale of the picture, 1 to 16\n"
         "                        (default: the largest that fits the screen)\n"
         "  --fullscreen          window: start in full screen (Alt+Enter switches)\n"
         "  --scale-mode MODE     window in full screen: fill (the whole height, sharp)\n"
         "                        or integer (whole-number scales only)\n"
         "  --mute                window: no sound\n"
         "  --grab-dir DIR        window: where Alt+G saves GRAB_01.png ... (default: .\n"
         "                        from a terminal, else FOURIERLAB_GRAB_DIR or\n"
         "                        ~/Pictures/fourierlab)\n"
         "  --trace-latency FILE  window: log the time from each key to its picture (ms)\n"
         "  --lang CODE           the language of the screens: " + LanguageCodes() + "\n"
         "                        (the window follows the locale without it, headless\n"
         "                        German)\n"
         "  --help                show this text and exit\n"
         "  --version             show the version and the licence and exit\n"
         "  --                    end of the options\n"
         "An option's value may also follow an equals sign: --key-gap=0.3.\n"
         "\n"
         "Tokens: a single character presses that key (1 g G j . -); Return Esc\n"
         "Backspace Tab Space Up Down Left Right Home End PgUp PgDn Ins Del F1 ... F12\n"
         "Shift Ctrl Alt; Alt+H plays the curve of the lower plot (heard in --wav);\n"
         "Alt+L lets it sound on, following every change, until Alt+L again or the\n"
         "menu; Alt+I shows the ideal curve over the lower plot of the series screens;\n"
         "Alt+T sweeps the lower plot's curve once as a pitch, low to high (heard in\n"
         "--wav); Alt+D says the whole screen again (--describe);\n"
         "text:STRING types STRING; KEY*N presses KEY N times; wait:SECONDS lets time\n"
         "pass; shot:FILE.png writes the picture one key gap later. A script lasts at\n"
         "most 48 hours. Pointer (canvas pixels): click:X,Y taps there;\n"
         "drag:X1,Y1,X2,Y2 presses at X1,Y1, moves to X2,Y2 and lets go; wheel:X,Y,N\n"
         "turns the wheel N notches (negative: down); stroke:X1,Y1,X2,Y2,... draws\n"
         "through every point at once (the drawing screen).\n"
         "\n"
         "Exit status:\n"
         "  0  the script has run, or the program was ended\n"
         "  1  no display was found, the window could not be opened, or this text\n"
         "     could not be written\n"
         "  2  a wrong option or token, or a file or folder that cannot be written\n"
         "     (no file is written then)\n"
         "\n"
         "Report problems as the README says under \"Reporting problems\"\n"
         "(/usr/share/doc/fourierlab/README.md once installed).\n";
}

std::string VersionText() {
  return std::string("fourierlab ") + FOURIERLAB_VERSION +
         "\n"
         "Copyright (c) 2026 the fourierlab developers\n"
         "Licence: MIT. This is free software: you may use, copy, change and pass it on;\n"
         "there is no warranty (see LICENSE, or /usr/share/doc/fourierlab/copyright).\n";
}

std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments, std::string* error) {
  CommandLine line;
  bool keysGiven = false;
  std::vector<std::string> seen;
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (arguments[i] == "--") {
      // The end of the options: the program takes no other arguments.
      if (i + 1 < arguments.size()) return fail(UnexpectedArgumentMessage(arguments[i + 1]));
      break;
    }
    if (IsOperand(arguments[i])) return fail(UnexpectedArgumentMessage(arguments[i]));
    std::string option = arguments[i];
    std::optional<std::string> inlineValue;
    if (const auto equals = option.find('='); option.starts_with("--") && equals != std::string::npos) {
      inlineValue = option.substr(equals + 1);
      option = option.substr(0, equals);
    }
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    auto noValue = [&]() { return !inlineValue; };
    if (SeenBefore(seen, option)) return fail(RepeatedOptionMessage(option));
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
      const auto language = code ? LanguageNamed(*code) : std::nullopt;
      if (!language)
        return fail("option --lang needs one of " + LanguageCodes() + (code ? ", not '" + *code + "'" : std::string()));
      line.language = language;
    } else if (option == "--wave-file") {
      const auto path = value();
      if (!path || path->empty()) return fail("option --wave-file needs a file name");
      std::string soundError;
      line.wave = ReadWaveFilePeriod(*path, &soundError);
      if (!line.wave) return fail(soundError);
      line.waveFilePath = *path;
    } else if (option == "--coefficients") {
      const auto path = value();
      if (!path || path->empty()) return fail("option --coefficients needs a file name");
      line.coefficientsPath = *path;
    } else if (option == "--seed") {
      const auto text = value();
      const auto seed = text ? ParseSeed(*text) : std::nullopt;
      if (!seed)
        return fail("option --seed needs a whole number from 0 to 4294967295" +
                    (text ? ", not '" + *text + "'" : std::string()));
      line.seed = seed;
    } else if (option == "--report" && noValue()) {
      line.report = true;
    } else if (option == "--describe" && noValue()) {
      line.describe = true;
    } else if (option == "--steady" && noValue()) {
      line.steady = true;
    } else if (option == "--keys-file") {
      std::string fileError;
      if (!ReadKeysFileOption(line, keysGiven, value(), &fileError)) return fail(fileError);
    } else if (option == "--keys") {
      const auto text = value();
      if (!text) return fail("option --keys needs a value");
      if (!line.keysFile.empty()) return fail("options --keys and --keys-file cannot be used together");
      line.keys = *text;
      keysGiven = true;
    } else if (option == "--out" || option == "--wav") {
      const auto path = value();
      if (!path || path->empty()) return fail("option " + option + " needs a file name");
      (option == "--out" ? line.outPath : line.wavPath) = *path;
    } else if (option == "--key-gap") {
      const auto text = value();
      double seconds = 0;
      if (!text || !ParseDouble(*text, seconds) || seconds < 0 || seconds > kMaxKeyGapSeconds)
        return fail("option --key-gap needs a number of seconds from 0 to 3600" +
                    (text ? ", not '" + *text + "'" : std::string()));
      line.keyGapSeconds = seconds;
    } else if (option == "--out-scale") {
      const auto text = value();
      double scale = 0;
      if (!text || !ParseDouble(*text, scale) || scale != std::floor(scale) || scale < 1 || scale > 8)
        return fail("option --out-scale needs a whole number from 1 to 8" +
                    (text ? ", not '" + *text + "'" : std::string()));
      line.outScale = static_cast<int>(scale);
    } else if (option == "--scale-mode") {
      const auto mode = value();
      if (!mode || (*mode != "integer" && *mode != "fill"))
        return fail("option --scale-mode needs 'integer' or 'fill'" + (mode ? ", not '" + *mode + "'" : std::string()));
      line.wholeScalesOnly = *mode == "integer";
    } else if (option == "--scale") {
      const auto text = value();
      double scale = 0;
      if (!text || !ParseDouble(*text, scale) || scale != std::floor(scale) || scale < 1 || scale > kMaxScale)
        return fail("option --scale needs a whole number from 1 to 16" +
                    (text ? ", not '" + *text + "'" : std::string()));
      line.scale = static_cast<int>(scale);
    } else {
      return fail("unknown option '" + arguments[i] + "' (see --help)");
    }
  }
  if (!line.headless && (!line.outPath.empty() || !line.wavPath.empty()))
    return fail("options --out and --wav need --headless");
  if (const auto nothing = NothingToDo(line, keysGiven)) return fail(*nothing);
  if (!line.headless && line.report) return fail("option --report needs --headless");
  if (!line.headless && !line.coefficientsPath.empty()) return fail("option --coefficients needs --headless");
  if (line.describe && (line.outPath == "-" || line.wavPath == "-" || line.coefficientsPath == "-"))
    return fail("option --describe prints on standard output, which --out -, --wav - or --coefficients - already takes");
  if (line.report && (line.outPath == "-" || line.wavPath == "-" || line.coefficientsPath == "-"))
    return fail("option --report prints on standard output, which --out -, --wav - or --coefficients - already takes");
  if (keysGiven) {
    std::string scriptError;
    auto timeline = ParseKeyTimeline(line.keys, line.keyGapSeconds, &scriptError);
    if (!timeline) return fail(scriptError);
    line.timeline = std::move(*timeline);
    // Bounds of what a run may write, known before it starts.
    // The last step must come within the hour a WAV file holds (the file ends one key gap
    // after it, or where the last sound ends, cut at the hour).
    const double lastStep = line.timeline.finishSeconds() - line.keyGapSeconds;
    if (!line.wavPath.empty() && lastStep > kMaxWavSeconds) {
      char hours[32];
      std::snprintf(hours, sizeof hours, "%.2f", lastStep / 3600);
      return fail(std::string("key script: its last step comes after ") + hours +
                  " hours (waits and key gaps), later than the one hour of sound a --wav file holds");
    }
    const long pictures = static_cast<long>(line.timeline.shotCount()) + (line.outPath.empty() ? 0 : 1);
    if (const long scale = line.outScale; pictures * scale * scale > kMaxPictureUnits)
      return fail("key script: " + std::to_string(pictures) + " pictures at --out-scale " + std::to_string(scale) +
                  ", more than a run may write (" + std::to_string(kMaxPictureUnits / (scale * scale)) +
                  " at this scale, " + std::to_string(kMaxPictureUnits) + " at scale 1)");
  }
  return line;
}

}  // namespace fourierlab
