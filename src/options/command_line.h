#pragma once
// The command line of fourierlab. Worksheets and scripts rely on its options and tokens:
// extend it, never change what an existing one means.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "script/key_script.h"
#include "script/seed.h"
#include "drawing/sound_in.h"
#include "state/language.h"

namespace fourierlab {

struct CommandLine {
  bool headless = false;
  bool help = false;
  bool version = false;
  std::string keys;            // --keys TOKENS, or the script of --keys-file
  std::string keysFile;        // --keys-file FILE
  KeyTimeline timeline;         // the keys of --keys at their times, --key-gap apart
  std::string outPath;         // --out FILE.png
  std::string wavPath;         // --wav FILE.wav
  int outScale = 1;            // --out-scale N: pictures of --out and shot: N times larger
  bool report = false;         // --report: the lines shown beside the picture, on standard output
  bool describe = false;       // --describe: the screens in words, on standard output
  bool steady = false;         // --steady: prompts that do not blink
  std::string waveFilePath;    // --wave-file FILE.wav
  // One period of the sound of --wave-file, read when the command line is: the program
  // starts on the drawing screen with it.
  std::optional<SoundPeriod> wave;
  std::string coefficientsPath;  // --coefficients FILE.tsv (headless)
  double keyGapSeconds = 1;    // --key-gap SECONDS
  int scale = 0;               // --scale N (desktop)
  bool fullScreen = false;     // --fullscreen (desktop)
  bool wholeScalesOnly = false;  // --scale-mode integer (desktop); --scale-mode fill is the default
  bool mute = false;           // --mute (desktop)
  std::string grabDirectory;   // --grab-dir DIR (desktop)
  std::string latencyTracePath;  // --trace-latency FILE (desktop)
  // --lang CODE, a code of the language list. Without it the window follows the locale and the headless runner
  // speaks German, so that a script makes the same pictures everywhere.
  std::optional<Language> language;
  // The language of the messages of the run (that ParseCommandLine was given).
  Language messages = Language::English;
  // --seed N: the seed of the wave puzzle's targets, 0 to 4294967295 (window and
  // headless). Without it every run draws a seed of its own.
  std::optional<std::uint32_t> seed;
};


// The options of `arguments` (without the program name), or nullopt with a message that
// names what was wrong in *error, in the language `messages` (English, the text scripts
// have always read, unless asked for another).
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& arguments, std::string* error,
                                            Language messages = Language::English);

// The language of --help and the messages for `arguments`: that of --lang when they give
// a listed one, else the one the locale asks for (MessageLanguageOfLocale: English in the
// C or POSIX locale).
Language MessageLanguage(const std::vector<std::string>& arguments);

// The text of --help in `language`: the synopsis, one line per option, the tokens, the
// exit codes and where to report problems.
std::string UsageText(Language language = Language::English);

// The text of --version: the version, the copyright line and the licence in `language`.
std::string VersionText(Language language = Language::English);

}  // namespace fourierlab
