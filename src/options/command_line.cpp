/*
 * Turns the program's arguments into one checked CommandLine and builds the texts of --help and
 * --version. MessageLanguage scans the arguments on its own first, so that ParseCommandLine can
 * word its errors in the language asked for. Parsing goes through the arguments once and then
 * checks how the options fit together. The key script becomes a timeline only after that, because
 * its times depend on --key-gap, which may stand after the keys. The first error ends the parse
 * with a message and no CommandLine.
 */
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

// The message for --key-gap spells this bound as the text "3600", so the two must change together.
constexpr double kMaxKeyGapSeconds = 3600;
// The message for --scale carries this bound as the text "16". The limit of 8 for --out-scale is
// likewise written twice, in its test and in its message.
constexpr int kMaxScale = 16;

// On failure `value` keeps what it held, so callers test the result before they use the number.
bool ParseDouble(const std::string& text, double& value) {
  const std::optional<double> number = ParseDecimalNumber(text);
  if (number) value = *number;
  return number.has_value();
}

// Command-line conventions: every option at most once, no operands.
bool SeenBefore(std::vector<std::string>& seen, const std::string& option) {
  // The first sight of an option records it, so a second call for the same argument would report
  // it as repeated.
  if (std::find(seen.begin(), seen.end(), option) != seen.end()) return true;
  seen.push_back(option);
  return false;
}

std::string RepeatedOptionMessage(const Catalogue& texts, const std::string& option) {
  return Filled(texts.messageRepeatedOption, {{"option", option}});
}

// A lone "-" counts as an operand here. As the value in "--out -" it never reaches this test,
// because the option has already consumed it.
bool IsOperand(const std::string& argument) { return argument.empty() || !argument.starts_with("-") || argument == "-"; }

std::string UnexpectedArgumentMessage(const Catalogue& texts, const std::string& argument) {
  return Filled(texts.messageUnexpectedArgument, {{"argument", argument}});
}

// What follows a message on a value when the value was given: ", not 'abc'".
std::string NotValue(const Catalogue& texts, const std::optional<std::string>& value) {
  // Gives an empty text when no value was there, so callers append it without a test. A value
  // given as "" is still quoted.
  return value ? Filled(texts.messageNotValue, {{"value", *value}}) : std::string();
}

// A headless run without keys and without a picture to write would do nothing at all.
std::optional<std::string> NothingToDo(const Catalogue& texts, const CommandLine& line, bool keysGiven) {
  // --help and --version count as something to do, and so does a script, even an empty one.
  // --report or --describe alone does not.
  if (!line.headless || line.help || line.version || keysGiven || !line.outPath.empty() || !line.wavPath.empty() ||
      !line.coefficientsPath.empty())
    return std::nullopt;
  return std::string(texts.messageNothingToDo);
}

// --keys-file FILE: the script comes from the file; --keys and --keys-file exclude each
// other, so a worksheet never depends on which of the two wins.
bool ReadKeysFileOption(Language messages, CommandLine& line, bool& keysGiven,
                        const std::optional<std::string>& path, std::string* error) {
  const Catalogue& texts = messages.texts();
  // A missing path and an empty one, as in --keys-file=, get the same message.
  if (!path || path->empty()) {
    *error = Filled(texts.messageNeedsFileName, {{"option", "--keys-file"}});
    return false;
  }
  // Catches --keys standing before --keys-file. The opposite order is caught in the --keys branch
  // of ParseCommandLine, which looks at keysFile.
  if (keysGiven) {
    *error = texts.messageKeysTogether;
    return false;
  }
  auto script = ReadKeyScriptFile(*path, error, messages);
  if (!script) return false;
  // The file's text takes the place of a --keys value, so both sources go through the same
  // timeline parsing and the same limits later.
  line.keys = std::move(*script);
  line.keysFile = *path;
  keysGiven = true;
  return true;
}

}  // namespace

namespace {

// The synopsis of --help, after its first word: each way to start the program.
constexpr std::string_view kSynopsis[] = {
    "fourierlab [--lang CODE] [--scale N] [--fullscreen]",
    "           [--scale-mode integer|fill] [--mute] [--grab-dir DIR]",
    "           [--keys \"TOKENS\" | --keys-file FILE] [--key-gap SECONDS]",
    "           [--trace-latency FILE] [--seed N] [--describe]",
    "           [--steady] [--wave-file FILE.wav]",
    "fourierlab --headless [--lang CODE] --keys \"TOKENS\" | --keys-file FILE",
    "           [--out FILE.png] [--wav FILE.wav] [--key-gap SECONDS]",
    "           [--out-scale N] [--report] [--seed N] [--describe]",
    "           [--steady] [--wave-file FILE.wav] [--coefficients FILE.tsv]",
    "fourierlab --help | --version",
};

// The options of --help in their order: the option as its first column shows it, and the
// catalogue's text beside it.
struct HelpOption {
  std::string_view column;
  // A pointer to a member of Catalogue, not a text: the table stays constant and UsageText picks
  // the language when it reads the entry.
  std::string_view Catalogue::*text;
};
constexpr HelpOption kHelpOptions[] = {
    {"--headless", &Catalogue::helpHeadless},
    {"--keys TOKENS", &Catalogue::helpKeys},
    {"--keys-file FILE", &Catalogue::helpKeysFile},
    {"--out FILE.png", &Catalogue::helpOut},
    {"--wav FILE.wav", &Catalogue::helpWav},
    {"--out-scale N", &Catalogue::helpOutScale},
    {"--key-gap SECONDS", &Catalogue::helpKeyGap},
    {"--report", &Catalogue::helpReport},
    {"--seed N", &Catalogue::helpSeed},
    {"--describe", &Catalogue::helpDescribe},
    {"--steady", &Catalogue::helpSteady},
    {"--wave-file FILE.wav", &Catalogue::helpWaveFile},
    {"--coefficients FILE", &Catalogue::helpCoefficients},
    {"--scale N", &Catalogue::helpScale},
    {"--fullscreen", &Catalogue::helpFullscreen},
    {"--scale-mode MODE", &Catalogue::helpScaleMode},
    {"--mute", &Catalogue::helpMute},
    {"--grab-dir DIR", &Catalogue::helpGrabDir},
    {"--trace-latency FILE", &Catalogue::helpTraceLatency},
    {"--lang CODE", &Catalogue::helpLang},
    {"--help", &Catalogue::helpHelp},
    {"--version", &Catalogue::helpVersion},
    {"--", &Catalogue::helpEndOfOptions},
};
// The column where the options' texts begin.
constexpr std::size_t kHelpTextColumn = 24;

// The characters of a UTF-8 text, as a terminal gives each a column.
std::size_t Columns(std::string_view text) {
  // Counts the bytes that do not continue a character (continuation bytes have the form 10xxxxxx).
  // An "ä" of two bytes thus counts as one column.
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// `text`, each of its lines after the first indented by `indent` blanks, and a line end.
std::string Indented(std::string_view text, std::size_t indent) {
  std::string out;
  for (char c : text) {
    out += c;
    // The blanks follow each line break inside the text, and the closing line end is added after
    // the loop, so the next entry starts at the margin.
    if (c == '\n') out.append(indent, ' ');
  }
  return out + "\n";
}

}  // namespace

std::string UsageText(Language language) {
  const Catalogue& texts = language.texts();
  // The translated word for usage differs in length, so its width in columns, not in bytes, sets
  // the indent of the other synopsis lines.
  const std::string usage = std::string(texts.helpUsage) + " ";
  std::string text = usage + std::string(kSynopsis[0]) + "\n";
  for (std::size_t i = 1; i < std::size(kSynopsis); ++i)
    text += std::string(Columns(usage), ' ') + std::string(kSynopsis[i]) + "\n";
  text += "\n" + Indented(texts.helpIntro, 0) + "\n" + Indented(texts.helpOptionsTitle, 0);
  for (const HelpOption& option : kHelpOptions) {
    std::string line = "  " + std::string(option.column);
    // Pads to column 24 but leaves at least two blanks. "  --keys TOKENS" is 15 long and gets 9; "
    // --trace-latency FILE" is 22 long and gets 2. A longer option would push its first line of
    // text to the right, while the following lines stay at column 24.
    line.append(kHelpTextColumn > line.size() + 2 ? kHelpTextColumn - line.size() : 2, ' ');
    const std::string_view words = texts.*option.text;
    // Only the text of --lang has the list of codes filled in; the others are printed as the
    // catalogue has them.
    text += line + Indented(option.text == &Catalogue::helpLang ? Filled(words, {{"codes", LanguageCodes()}})
                                                                 : std::string(words),
                            kHelpTextColumn);
  }
  text += Indented(texts.helpEquals, 0) + "\n" + Indented(texts.helpTokens, 0) + "\n" +
          Indented(texts.helpExitTitle, 0);
  const std::pair<int, std::string_view> exits[] = {
      {0, texts.helpExitRun}, {1, texts.helpExitNoWindow}, {2, texts.helpExitWrong}};
  // The indent of 5 is two blanks, one digit of the code and two blanks, so wrapped lines stand
  // under the words.
  for (const auto& [code, words] : exits) text += "  " + std::to_string(code) + "  " + Indented(words, 5);
  return text + "\n" + Indented(texts.helpReportProblems, 0);
}

std::string VersionText(Language language) {
  return std::string("fourierlab ") + FOURIERLAB_VERSION +
         "\n"
         "Copyright (c) 2026 the fourierlab developers\n" +
         std::string(language.texts().versionLicence) + "\n";
}

// An unlisted code is passed over and the scan goes on, so the first listed one wins. It reports
// no error itself: ParseCommandLine refuses the wrong code later, in the language found here.
Language MessageLanguage(const std::vector<std::string>& arguments) {
  for (std::size_t i = 0; i < arguments.size() && arguments[i] != "--"; ++i) {
    std::optional<Language> language;
    if (arguments[i] == "--lang" && i + 1 < arguments.size()) language = LanguageNamed(arguments[i + 1]);
    // 7 is the length of "--lang=".
    if (arguments[i].starts_with("--lang=")) language = LanguageNamed(arguments[i].substr(7));
    if (language) return *language;
  }
  return MessageLanguageOfLocale();
}

// `error` may be null; the result alone then tells of failure. A CommandLine is returned only when
// every check has passed, so callers never see a half-filled one.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments, std::string* error,
                                            Language messages) {
  const Catalogue& texts = messages.texts();
  const auto needs = [](std::string_view message, const std::string& option) {
    return Filled(message, {{"option", option}});
  };
  const auto needsNumber = [&texts](std::string_view message, const std::string& option, std::string_view from,
                                    std::string_view to, const std::optional<std::string>& value) {
    return Filled(message, {{"option", option}, {"from", from}, {"to", to}}) + NotValue(texts, value);
  };
  CommandLine line;
  line.messages = messages;
  bool keysGiven = false;
  std::vector<std::string> seen;
  // Returns nullopt itself, so that each check can store its message and leave in one statement.
  auto fail = [&](const std::string& message) {
    if (error) *error = message;
    return std::nullopt;
  };
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    // Must come before the option handling, which would take "--" for an unknown option.
    if (arguments[i] == "--") {
      // The end of the options: the program takes no other arguments.
      if (i + 1 < arguments.size()) return fail(UnexpectedArgumentMessage(texts, arguments[i + 1]));
      break;
    }
    if (IsOperand(arguments[i])) return fail(UnexpectedArgumentMessage(texts, arguments[i]));
    std::string option = arguments[i];
    std::optional<std::string> inlineValue;
    // Splits at the first "=" only, so "--keys=a=b" gives the option --keys and the value "a=b".
    // Arguments with a single dash are not split.
    if (const auto equals = option.find('='); option.starts_with("--") && equals != std::string::npos) {
      inlineValue = option.substr(equals + 1);
      option = option.substr(0, equals);
    }
    // Taking the value from the next argument moves `i` on, so a branch may call this only once.
    // The next argument is taken even if it begins with a dash, which lets "--out -" work.
    auto value = [&]() -> std::optional<std::string> {
      if (inlineValue) return inlineValue;
      if (i + 1 >= arguments.size()) return std::nullopt;
      return arguments[++i];
    };
    // A switch with a value, such as "--mute=1", matches no branch and ends as an unknown option.
    auto noValue = [&]() { return !inlineValue; };
    // Tested after the split, so "--scale=2" and "--scale 3" count as the same option given twice.
    if (SeenBefore(seen, option)) return fail(RepeatedOptionMessage(texts, option));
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
      if (!path || path->empty()) return fail(needs(texts.messageNeedsFileName, option));
      line.latencyTracePath = *path;
    } else if (option == "--grab-dir") {
      const auto folder = value();
      if (!folder || folder->empty()) return fail(needs(texts.messageNeedsFolder, option));
      line.grabDirectory = *folder;
    } else if (option == "--lang") {
      const auto code = value();
      const auto language = code ? LanguageNamed(*code) : std::nullopt;
      if (!language)
        return fail(Filled(texts.messageNeedsLanguage, {{"option", option}, {"codes", LanguageCodes()}}) +
                    NotValue(texts, code));
      line.language = language;
    } else if (option == "--wave-file") {
      const auto path = value();
      if (!path || path->empty()) return fail(needs(texts.messageNeedsFileName, option));
      std::string soundError;
      // The sound is read during the parse, so a file that cannot be used fails like any wrong
      // option, before the run starts.
      line.wave = ReadWaveFilePeriod(*path, &soundError, messages);
      if (!line.wave) return fail(soundError);
      line.waveFilePath = *path;
    } else if (option == "--coefficients") {
      const auto path = value();
      if (!path || path->empty()) return fail(needs(texts.messageNeedsFileName, option));
      line.coefficientsPath = *path;
    } else if (option == "--seed") {
      const auto text = value();
      const auto seed = text ? ParseSeed(*text) : std::nullopt;
      if (!seed) return fail(needsNumber(texts.messageNeedsWholeNumber, option, "0", "4294967295", text));
      line.seed = seed;
    } else if (option == "--report" && noValue()) {
      line.report = true;
    } else if (option == "--describe" && noValue()) {
      line.describe = true;
    } else if (option == "--steady" && noValue()) {
      line.steady = true;
    } else if (option == "--keys-file") {
      std::string fileError;
      if (!ReadKeysFileOption(messages, line, keysGiven, value(), &fileError)) return fail(fileError);
    } else if (option == "--keys") {
      const auto text = value();
      if (!text) return fail(needs(texts.messageNeedsValue, option));
      // The counterpart of the test in ReadKeysFileOption, for --keys-file standing first. A
      // second --keys never gets here, as SeenBefore refuses it.
      if (!line.keysFile.empty()) return fail(std::string(texts.messageKeysTogether));
      line.keys = *text;
      // Set even for an empty text, so `keysGiven`, not the content of line.keys, tells whether a
      // script was given.
      keysGiven = true;
    } else if (option == "--out" || option == "--wav") {
      const auto path = value();
      if (!path || path->empty()) return fail(needs(texts.messageNeedsFileName, option));
      (option == "--out" ? line.outPath : line.wavPath) = *path;
    } else if (option == "--key-gap") {
      const auto text = value();
      double seconds = 0;
      if (!text || !ParseDouble(*text, seconds) || seconds < 0 || seconds > kMaxKeyGapSeconds)
        return fail(needsNumber(texts.messageNeedsSeconds, option, "0", "3600", text));
      line.keyGapSeconds = seconds;
    } else if (option == "--out-scale") {
      const auto text = value();
      double scale = 0;
      // Read as a double and compared with its floor, so 2.5 is refused instead of being cut to 2.
      // The range is tested before the conversion to int, which keeps that conversion defined.
      if (!text || !ParseDouble(*text, scale) || scale != std::floor(scale) || scale < 1 || scale > 8)
        return fail(needsNumber(texts.messageNeedsWholeNumber, option, "1", "8", text));
      line.outScale = static_cast<int>(scale);
    } else if (option == "--scale-mode") {
      const auto mode = value();
      if (!mode || (*mode != "integer" && *mode != "fill"))
        return fail(needs(texts.messageNeedsScaleMode, option) + NotValue(texts, mode));
      line.wholeScalesOnly = *mode == "integer";
    } else if (option == "--scale") {
      const auto text = value();
      double scale = 0;
      if (!text || !ParseDouble(*text, scale) || scale != std::floor(scale) || scale < 1 || scale > kMaxScale)
        return fail(needsNumber(texts.messageNeedsWholeNumber, option, "1", "16", text));
      line.scale = static_cast<int>(scale);
    } else {
      // Names the argument as it was typed, with any "=value". No branch has taken a value at this
      // point, so `i` still points at it.
      return fail(Filled(texts.messageUnknownOption, {{"option", arguments[i]}}));
    }
  }
  // The checks from here on need the whole line, since --headless may stand after the options that
  // depend on it.
  if (!line.headless && (!line.outPath.empty() || !line.wavPath.empty()))
    return fail(std::string(texts.messageOutAndWavNeedHeadless));
  if (const auto nothing = NothingToDo(texts, line, keysGiven)) return fail(*nothing);
  if (!line.headless && line.report) return fail(needs(texts.messageNeedsHeadless, "--report"));
  if (!line.headless && !line.coefficientsPath.empty()) return fail(needs(texts.messageNeedsHeadless, "--coefficients"));
  // "-" sends a file to standard output, where the lines of --describe or --report would be mixed
  // into its data.
  const bool outputTaken = line.outPath == "-" || line.wavPath == "-" || line.coefficientsPath == "-";
  if (line.describe && outputTaken) return fail(needs(texts.messageStandardOutputTaken, "--describe"));
  if (line.report && outputTaken) return fail(needs(texts.messageStandardOutputTaken, "--report"));
  if (keysGiven) {
    std::string scriptError;
    auto timeline = ParseKeyTimeline(line.keys, line.keyGapSeconds, &scriptError, messages);
    if (!timeline) return fail(scriptError);
    line.timeline = std::move(*timeline);
    // Bounds of what a run may write, known before it starts.
    // The last step must come within the hour a WAV file holds (the file ends one key gap
    // after it, or where the last sound ends, cut at the hour).
    const double lastStep = line.timeline.finishSeconds() - line.keyGapSeconds;
    if (!line.wavPath.empty() && lastStep > kMaxWavSeconds) {
      char hours[32];
      std::snprintf(hours, sizeof hours, "%.2f", lastStep / 3600);
      return fail(Filled(texts.messageScriptTooLongForWav, {{"hours", hours}}));
    }
    // Each shot of the script writes a picture, and --out adds one more.
    const long pictures = static_cast<long>(line.timeline.shotCount()) + (line.outPath.empty() ? 0 : 1);
    // A picture N times larger has N times N the pixels, so its cost grows with the square: 10
    // pictures at scale 4 count as 160 units. The "most" in the message is rounded down to whole
    // pictures.
    if (const long scale = line.outScale; pictures * scale * scale > kMaxPictureUnits)
      return fail(Filled(texts.messageTooManyPictures, {{"pictures", std::to_string(pictures)},
                                                        {"scale", std::to_string(scale)},
                                                        {"most", std::to_string(kMaxPictureUnits / (scale * scale))},
                                                        {"limit", std::to_string(kMaxPictureUnits)}}));
  }
  return line;
}

}  // namespace fourierlab
