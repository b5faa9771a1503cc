// --help and the program's messages in every language: which language the terminal gets
// (English, the texts scripts have always read, unless --lang or a locale asks for another),
// and a --help that lists the same options in the same columns in each.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <new>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "files/sound_file.h"
#include "options/command_line.h"
#include "options/failure_report.h"
#include "state/language.h"
#include "test_names.h"

namespace fourierlab {
namespace {

// One case is a whole environment: a variable missing from the map counts as unset, whatever the
// environment of the test process holds.
struct MessageLocaleCase {
  const char* what;
  std::map<std::string, std::string> variables;
  const char* expected;  // the language's code
};

class MessageLocaleRule : public ::testing::TestWithParam<MessageLocaleCase> {};

TEST_P(MessageLocaleRule, KeepsEnglishUnlessTheLocaleNamesALanguage) {
  const MessageLocaleCase& locale = GetParam();
  // The lookup is handed in as a function, so the rule runs without touching the process's own
  // environment. The returned pointers point into the case's map, which outlives the call.
  const Language language = MessageLanguageOfLocale([&](const char* name) -> const char* {
    const auto found = locale.variables.find(name);
    // An unset variable must come back as null, as getenv reports it; an empty string would be a
    // variable that is set.
    return found == locale.variables.end() ? nullptr : found->second.c_str();
  });
  EXPECT_EQ(language.code(), locale.expected) << locale.what;
}

// The rows fix an order of precedence. LC_ALL beats LC_MESSAGES, which beats LANG, and that choice
// settles whether a locale is in force. LANGUAGE counts only when that locale is neither unset, C
// nor POSIX; then its list is read from the left past unknown codes, so "zz:es:fr" gives es
// although LANG asks for German. A language without a catalogue, such as pt, ends in English.
INSTANTIATE_TEST_SUITE_P(
    Locales, MessageLocaleRule,
    ::testing::Values(
        MessageLocaleCase{"no locale", {}, "en"},
        MessageLocaleCase{"the C locale", {{"LANG", "C.UTF-8"}}, "en"},
        MessageLocaleCase{"POSIX", {{"LC_ALL", "POSIX"}, {"LANG", "de_DE.UTF-8"}}, "en"},
        MessageLocaleCase{"LANGUAGE does not count in the C locale", {{"LANGUAGE", "de"}, {"LC_ALL", "C"}}, "en"},
        MessageLocaleCase{"LANGUAGE does not count without a locale", {{"LANGUAGE", "fr"}}, "en"},
        MessageLocaleCase{"a German locale", {{"LANG", "de_DE.UTF-8"}}, "de"},
        MessageLocaleCase{"LC_MESSAGES before LANG", {{"LC_MESSAGES", "fr_CA"}, {"LANG", "de_DE"}}, "fr"},
        MessageLocaleCase{"LANGUAGE before the locale", {{"LANGUAGE", "zz:es:fr"}, {"LANG", "de_DE.UTF-8"}}, "es"},
        MessageLocaleCase{"a language the program lacks", {{"LANG", "pt_BR.UTF-8"}}, "en"},
        MessageLocaleCase{"an English locale", {{"LANG", "en_GB.UTF-8"}}, "en"}),
    [](const ::testing::TestParamInfo<MessageLocaleCase>& locale) { return testing::TestName(locale.param.what); });

TEST(Filled, PutsInTheNamedValuesAndLeavesOtherBraces) {
  EXPECT_EQ(Filled("option {option} needs a value", {{"option", "--keys"}}), "option --keys needs a value");
  // Values are put in during a single pass. The "{a}" that comes in as the value of b is not
  // filled again, so the result is "1{a} 1" and not "11 1".
  EXPECT_EQ(Filled("{a}{b} {a}", {{"a", "1"}, {"b", "{a}"}}), "1{a} 1");
  // A name without a value keeps its braces, and a brace that is never closed is plain text;
  // neither is an error.
  EXPECT_EQ(Filled("{unknown} and {", {{"a", "1"}}), "{unknown} and {");
  EXPECT_EQ(Filled("", {}), "");
}

// The options --help lists, each with the column its text starts in.
std::vector<std::pair<std::string, std::size_t>> OptionColumns(const std::string& help) {
  // A vector keeps the options in the order of the help text, so comparing two languages also
  // fails when one lists them in another order.
  std::vector<std::pair<std::string, std::size_t>> options;
  std::istringstream lines(help);
  std::string line;
  while (std::getline(lines, line)) {
    // An entry starts with exactly two blanks and two dashes. Other lines, such as the
    // continuation of a description, have no entry of their own.
    if (!line.starts_with("  --")) continue;
    // The search starts at 2 to step over the indentation. If nothing follows the name, end is
    // npos and substr takes the rest of the line.
    const std::size_t end = line.find(' ', 2);
    // The description starts after the first gap of two or more blanks; a single blank only parts
    // an option from its argument. In "  --lang CODE  words" the gap is found at 13 and the text
    // at 15, which gives ("--lang", 15). The column is a byte offset, so a letter of two bytes
    // before the gap would shift it although the screen shows the texts aligned.
    options.emplace_back(line.substr(2, end - 2), line.find_first_not_of(' ', line.find("  ", 2)));
  }
  return options;
}

std::size_t Columns(const std::string& line) {
  // Counts the bytes that start a UTF-8 character by leaving out continuation bytes, whose top two
  // bits are 10. "é" is C3 A9: C3 counts and A9 does not, so it takes one column. This holds for
  // characters one column wide.
  return static_cast<std::size_t>(
      std::count_if(line.begin(), line.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

class HelpInEveryLanguage : public ::testing::TestWithParam<Language> {};

TEST_P(HelpInEveryLanguage, ListsTheSameOptionsInColumnsWithinEightyColumns) {
  const std::string help = UsageText(GetParam());
  // English is the reference for the names, their order and their columns, so an option added to
  // one language alone fails here.
  EXPECT_EQ(OptionColumns(help), OptionColumns(UsageText(Language::English)));
  std::istringstream lines(help);
  std::string line;
  while (std::getline(lines, line)) {
    // The limit is 79, not 80, which leaves the last column of an 80-column terminal free.
    EXPECT_LE(Columns(line), 79u) << line;
    // Filled leaves a placeholder standing when it has no value for the name, so a brace in the
    // help would point to a misspelt name. The help can therefore hold no literal opening brace.
    EXPECT_EQ(line.find('{'), std::string::npos) << line;
    EXPECT_FALSE(line.ends_with(" ")) << line;
  }
  // The synopsis, the tokens and the exit codes stay what scripts write.
  for (const char* kept : {"fourierlab --headless [--lang CODE] --keys \"TOKENS\" | --keys-file FILE",
                           "fourierlab --help | --version", "text:STRING", "KEY*N", "wait:SECONDS", "shot:FILE.png",
                           "drag:X1,Y1,X2,Y2", "stroke:X1,Y1,X2,Y2,...", "\n  0  ", "\n  1  ", "\n  2  ",
                           "de, en, es, fr"})
    EXPECT_NE(help.find(kept), std::string::npos) << kept;
}

// --version keeps its first two lines (scripts read the version from the first) and
// words its licence in the language, within 79 columns.
TEST_P(HelpInEveryLanguage, VersionKeepsItsFirstLinesWithinEightyColumns) {
  const std::string version = VersionText(GetParam());
  // Both lines are compared with their line ends, so nothing may be put before, between or at the
  // end of them in any language.
  EXPECT_TRUE(version.starts_with(std::string("fourierlab ") + FOURIERLAB_VERSION +
                                  "\nCopyright (c) 2026 the fourierlab developers\n"))
      << version;
  EXPECT_NE(version.find("/usr/share/doc/fourierlab/copyright"), std::string::npos) << version;
  EXPECT_TRUE(version.ends_with(".\n")) << version;
  // A text equal to the English one would mean the licence was left untranslated. English itself
  // has to be excepted.
  if (GetParam() != Language::English) {
    EXPECT_NE(version, VersionText(Language::English));
  }
  std::istringstream lines(version);
  std::string line;
  while (std::getline(lines, line)) EXPECT_LE(Columns(line), 79u) << line;
}

// The languages come from Language::All(), so a language added there is checked by both tests
// above without a change here.
INSTANTIATE_TEST_SUITE_P(Languages, HelpInEveryLanguage, ::testing::ValuesIn(Language::All()),
                         [](const ::testing::TestParamInfo<Language>& language) {
                           return std::string(language.param.code());
                         });

TEST(HelpInEnglish, IsTheDefault) { EXPECT_EQ(UsageText(), UsageText(Language::English)); }

// The program run with `environment` (NAME=VALUE words, every other locale variable
// unset) and `arguments`; what it printed on standard error.
std::string MessageOf(const std::string& environment, const std::string& arguments) {
  // The locale variables are removed first because the tester's own locale would otherwise choose
  // the language; env then applies the assignments that follow. The redirections work from left to
  // right: standard error goes to the pipe, then standard output to /dev/null. The other way
  // round, both would be lost. The arguments reach the shell as written, so a case has to quote
  // its own blanks.
  const std::string command = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + environment + " " +
                              FOURIERLAB_BINARY + " " + arguments + " 2>&1 >/dev/null";
  std::FILE* pipe = ::popen(command.c_str(), "r");
  // An empty text matches no expected message, so a command that could not be started still fails
  // its case.
  if (!pipe) return {};
  std::string text;
  // The size limits one read, not the message: a longer line arrives in several pieces that are
  // joined.
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
  ::pclose(pipe);
  // The exit status is dropped, so these cases check the wording alone.
  return text;
}

// Used by both the RunnerMessages and the FileMessages suite. The expected text is everything on
// standard error with its line end, so one extra warning line fails a case.
struct MessageCase {
  const char* environment;
  const char* arguments;
  const char* expected;
};

class RunnerMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(RunnerMessages, SpeakTheLanguageOfLangOrTheLocale) {
  const MessageCase& c = GetParam();
  EXPECT_EQ(MessageOf(c.environment, c.arguments), c.expected) << c.environment << " " << c.arguments;
}

// --lang wins over the locale even when it stands after the faulty option: "--bogus --lang=fr"
// complains in French. The language thus has to be known before the first complaint is printed. A
// code that --lang does not know cannot choose a language, so "--lang xx" is reported in that of
// the locale.
INSTANTIATE_TEST_SUITE_P(
    Cases, RunnerMessages,
    ::testing::Values(
        MessageCase{"", "--headless --key-gap x",
                    "fourierlab: option --key-gap needs a number of seconds from 0 to 3600, not 'x'\n"},
        MessageCase{"LC_ALL=C LANGUAGE=de", "--headless --key-gap x",
                    "fourierlab: option --key-gap needs a number of seconds from 0 to 3600, not 'x'\n"},
        MessageCase{"LANG=de_DE.UTF-8", "--headless --key-gap x",
                    "fourierlab: Option --key-gap braucht eine Anzahl Sekunden von 0 bis 3600, nicht 'x'\n"},
        MessageCase{"LANG=de_DE.UTF-8", "--lang en --bogus", "fourierlab: unknown option '--bogus' (see --help)\n"},
        MessageCase{"LANG=C.UTF-8", "--bogus --lang=fr", "fourierlab: option inconnue '--bogus' (voir --help)\n"},
        MessageCase{"LANGUAGE=es:fr LANG=de_DE.UTF-8", "--headless",
                    "fourierlab: --headless no tiene nada que hacer: indique --keys \"TOKENS\" o --out FILE.png "
                    "(véase --help)\n"},
        MessageCase{"LANG=fr_FR.UTF-8", "--lang xx",
                    "fourierlab: option --lang : il faut l'un de de, en, es, fr, et non 'xx'\n"},
        MessageCase{"LANG=de_DE.UTF-8", "--out picture.png", "fourierlab: Optionen --out und --wav brauchen --headless\n"},
        MessageCase{"LANG=C", "--lang fr --headless --keys 'Dwn'",
                    "fourierlab: script de touches : touche inconnue 'Dwn' dans le jeton 'Dwn'\n"},
        MessageCase{"LANG=es_ES.UTF-8", "--headless --keys 'click:700,3'",
                    "fourierlab: guion de teclas: el token 'click:700,3' apunta fuera de la imagen (x 0 a 639, y 0 a "
                    "479)\n"},
        MessageCase{"LANG=de_DE.UTF-8", "--headless --keys-file /",
                    "fourierlab: kann die Tastendatei / nicht lesen: sie ist ein Ordner\n"}),
    [](const ::testing::TestParamInfo<MessageCase>& message) {
      // The environment and the arguments together make the name, and googletest refuses
      // duplicates, so each pair must stay distinct after TestName. "LANG=fr_FR.UTF-8" with
      // "--lang xx" becomes LANG_3Dfr_FR_dot_UTF_minus_8_minus_minus_lang_xx.
      return testing::TestName(std::string(message.param.environment) + " " + message.param.arguments);
    });

// The messages about files the program writes or reads, and of the window's screen copies,
// follow the same rule; the system's reasons stay as the system gives them.
class FileMessages : public ::testing::TestWithParam<MessageCase> {};

TEST_P(FileMessages, SpeakTheLanguageOfLangOrTheLocale) {
  const MessageCase& c = GetParam();
  EXPECT_EQ(MessageOf(c.environment, c.arguments), c.expected) << c.environment << " " << c.arguments;
}

// The cases stand in an array because an #if inside the arguments of a macro is undefined
// behaviour. Writing to "/" or below /dev/null fails for what these paths are, not for lack of
// permission, so root gets the same messages and no file has to be prepared.
const MessageCase kFileMessageCases[] = {
    MessageCase{"", "--headless --out /", "fourierlab: cannot write /: it is a folder\n"},
    MessageCase{"LC_ALL=C LANGUAGE=fr", "--headless --out /dev/null/x.png",
                "fourierlab: cannot write /dev/null/x.png: Not a directory\n"},
    MessageCase{"", "--headless --keys 'shot:/'", "fourierlab: cannot write /: it is a folder\n"},
    MessageCase{"LANG=fr_FR.UTF-8", "--headless --keys 'shot:/'", "fourierlab: impossible d'écrire / : c'est un dossier\n"},
    MessageCase{"LANG=C", "--lang fr --headless --out /", "fourierlab: impossible d'écrire / : c'est un dossier\n"},
    MessageCase{"LANG=de_DE.UTF-8", "--headless --keys 'shot:/dev/null/x.png'",
                "fourierlab: kann /dev/null/x.png nicht schreiben: Not a directory\n"},
    MessageCase{"LANG=C", "--headless --out /dev/null --wav /dev/null",
                "fourierlab: the file /dev/null is named twice (--out and --wav)\n"},
    MessageCase{"LANG=es_ES.UTF-8", "--headless --out /dev/null --wav /dev/null",
                "fourierlab: el archivo /dev/null se nombra dos veces (--out y --wav)\n"},
    MessageCase{"", "--headless --wave-file /", "fourierlab: --wave-file /: it is a folder\n"},
    MessageCase{"LANG=es_ES.UTF-8", "--headless --wave-file /", "fourierlab: --wave-file /: es una carpeta\n"},
    MessageCase{"LANGUAGE=fr LANG=de_DE.UTF-8", "--headless --wave-file /dev/null",
                "fourierlab: --wave-file /dev/null : ce n'est pas un fichier ordinaire\n"},
    MessageCase{"", "--headless --keys 'Return j wait:3 shot:/tmp/fourierlab-never-taken.png'",
                "fourierlab: the program ended (exit confirmed) before the shot /tmp/fourierlab-never-taken.png; not "
                "taken\n"},
    MessageCase{"LANG=es_ES.UTF-8", "--headless --keys 'Return j wait:3 shot:/tmp/fourierlab-never-taken.png'",
                "fourierlab: el programa terminó (salida confirmada) antes de la captura "
                "/tmp/fourierlab-never-taken.png; no se tomó\n"},
#if FOURIERLAB_HAVE_SDL
    MessageCase{"SDL_VIDEODRIVER=bogus", "--mute",
                "fourierlab: cannot open a window with SDL_VIDEODRIVER=bogus (bogus not available); without a display, "
                "--headless makes the pictures (see --help)\n"},
    MessageCase{"SDL_VIDEODRIVER=bogus LANG=fr_FR.UTF-8", "--mute",
                "fourierlab: impossible d'ouvrir une fenêtre avec SDL_VIDEODRIVER=bogus (bogus not available) ; sans "
                "écran, --headless fait les images (voir --help)\n"},
    MessageCase{"", "--grab-dir /dev/null", "fourierlab: option --grab-dir: /dev/null is not a folder\n"},
    MessageCase{"LANG=fr_FR.UTF-8", "--grab-dir /dev/null",
                "fourierlab: option --grab-dir : /dev/null n'est pas un dossier\n"},
    MessageCase{"LANG=de_DE.UTF-8", "--grab-dir /no-such-folder-of-fourierlab",
                "fourierlab: Option --grab-dir: kein Ordner /no-such-folder-of-fourierlab\n"},
    MessageCase{"LANG=es_ES.UTF-8", "--trace-latency /",
                "fourierlab: opción --trace-latency: no se puede escribir /: es una carpeta\n"},
#endif
};

INSTANTIATE_TEST_SUITE_P(
    Cases, FileMessages, ::testing::ValuesIn(kFileMessageCases),
    [](const ::testing::TestParamInfo<MessageCase>& message) {
      // The environment has to be part of the name: "--grab-dir /dev/null", for one, is run with
      // the same arguments in two languages.
      return testing::TestName(std::string(message.param.environment) + " " + message.param.arguments);
    });

// What is wrong with a --wave-file's sound, with the figures the file gave.
TEST(SoundFaultText, NamesTheFaultAndItsFiguresInEachLanguage) {
  using Detail = SoundFault::Detail;
  // The faults are built by hand, so no WAV file is needed. Each row sets just the figures its
  // message quotes; the other fields keep their defaults.
  const struct {
    SoundFault fault;
    const char* code;
    const char* line;
  } cases[] = {
      {{.detail = Detail::SampleFormat, .format = 2, .bits = 4}, "en",
       "the file is a WAV file of format 2 with 4-bit samples (8, 16 or 24-bit PCM or 32-bit float needed)"},
      {{.detail = Detail::SampleRate, .rate = 500}, "en",
       "the file is a WAV file at 500 samples a second (1000 to 1000000 taken)"},
      {{.detail = Detail::Silent}, "fr", "le fichier est silencieux"},
      {{.detail = Detail::ChannelCount, .channels = 65}, "es", "el archivo es un archivo WAV con 65 canales"},
      {{.detail = Detail::NoRiffHeader}, "de", "die Datei ist keine WAV-Datei (kein RIFF/WAVE-Kopf)"},
  };
  // The result of LanguageNamed is used without a check, so a row may name only a code the program
  // knows.
  for (const auto& c : cases) EXPECT_EQ(SoundFaultText(c.fault, *LanguageNamed(c.code)), c.line);
}

// The last resort's own lines, for a failure that names nothing itself, speak the language
// of the messages once it is known; a failure's own words stay as they are.
TEST(LastResort, SpeaksTheLanguageOfTheMessages) {
  // Three kinds of failure: a thrown int carries no words and gets the general line, bad_alloc has
  // a line of its own, and a runtime_error is printed with its own text, which stays English even
  // in the French row. The return type is written out because a body that only throws would be
  // deduced as void.
  const std::function<int()> internal = []() -> int { throw 42; };
  const std::function<int()> memory = []() -> int { throw std::bad_alloc(); };
  const std::function<int()> named = []() -> int { throw std::runtime_error("the curve broke"); };
  const struct {
    const char* code;
    // A reference lets several rows share one function; the functions above live longer than the
    // table.
    const std::function<int()>& run;
    const char* line;
  } cases[] = {
      {"en", internal, "fourierlab: ended by an internal error\n"},
      {"en", memory, "fourierlab: out of memory\n"},
      {"fr", internal, "fourierlab: arrêté par une erreur interne\n"},
      {"fr", named, "fourierlab: the curve broke\n"},
      {"es", memory, "fourierlab: memoria agotada\n"},
      {"de", internal, "fourierlab: durch einen internen Fehler beendet\n"},
  };
  for (const auto& c : cases) {
    // The language is kept between calls and holds for every later report, so it must be set
    // before the failure is run.
    ReportFailuresIn(*LanguageNamed(c.code));
    ::testing::internal::CaptureStderr();
    // The failure is caught inside the call and turned into the status 2, so the loop goes on to
    // the next row.
    EXPECT_EQ(RunReportingFailures(c.run), 2);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), c.line) << c.code;
  }
  // Puts English back, since tests that run later in the same process would otherwise inherit
  // German from the last row.
  ReportFailuresIn(Language::English);
}

// An exception that leaves a thread ends in std::terminate and never reaches a catch around the
// caller, so it needs the handler that ReportUncaughtFailures sets up before the thread starts.
// The statement runs in a child process, which keeps the Spanish setting and the handler out of
// the other tests. Googletest runs suites whose name ends in DeathTest first.
TEST(LastResortDeathTest, AFailureLeavingAThreadSpeaksTheLanguageOfTheMessages) {
  EXPECT_EXIT(
      {
        ReportFailuresIn(*LanguageNamed("es"));
        ReportUncaughtFailures();
        std::thread([] { throw 42; }).join();
      },
      ::testing::ExitedWithCode(2), "^fourierlab: terminado por un error interno\n$");
}

#if FOURIERLAB_HAVE_SDL
// A file in the window module's place that loads but holds no window is named as such, in
// the language of the messages (English without a locale, as before).
TEST(LoaderMessages, NameAModuleWithoutTheWindowInTheLanguageOfTheMessages) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folder.
  const fs::path folder = fs::temp_directory_path() / ("fourierlab-no-window-" + std::to_string(::getpid()));
  // Ids are used again, so a folder left by an interrupted run may still be there; copy_file would
  // fail on the files in it.
  fs::remove_all(folder);
  fs::create_directories(folder);
  // The program is copied along with the module, since the expected messages name the module in
  // this folder and not the one of the build.
  fs::copy_file(FOURIERLAB_BINARY, folder / "fourierlab");
  fs::copy_file(FOURIERLAB_NO_WINDOW_MODULE, folder / "fourierlab-desktop.so");
  const std::string module = (folder / "fourierlab-desktop.so").string();
  const struct {
    const char* environment;
    const char* arguments;
    // A string and not a pointer, because the module's path is known only at run time and is
    // joined into each line.
    std::string line;
  } cases[] = {
      {"", "",
       "fourierlab: cannot load the desktop window (fourierlab-desktop.so); --headless works without it; " + module +
           ": no desktop entry\n"},
      {"LC_ALL=C LANGUAGE=fr", "--mute",
       "fourierlab: cannot load the desktop window (fourierlab-desktop.so); --headless works without it; " + module +
           ": no desktop entry\n"},
      {"LANG=fr_FR.UTF-8", "",
       "fourierlab: impossible de charger la fenêtre de bureau (fourierlab-desktop.so) ; --headless fonctionne sans "
       "elle; " + module + " : pas de point d'entrée de la fenêtre de bureau\n"},
      {"LANG=C", "--lang es",
       "fourierlab: no se puede cargar la ventana de escritorio (fourierlab-desktop.so); --headless funciona sin ella; " +
           module + ": sin punto de entrada de la ventana de escritorio\n"},
      {"LANG=de_DE.UTF-8", "",
       "fourierlab: kann das Desktop-Fenster (fourierlab-desktop.so) nicht laden; --headless geht ohne es; " + module +
           ": kein Einstiegspunkt des Desktop-Fensters\n"},
  };
  for (const auto& c : cases) {
    // The same command as in MessageOf, but for the copied program. Its path is quoted because the
    // temporary folder may have blanks in its name; the environment stays unquoted so that the
    // shell splits it into separate assignments.
    const std::string command = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + std::string(c.environment) +
                                " '" + (folder / "fourierlab").string() + "' " + c.arguments + " 2>&1 >/dev/null";
    std::string output;
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
      char buffer[256];
      while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
      ::pclose(pipe);
    }
    EXPECT_EQ(output, c.line) << c.environment << " " << c.arguments;
  }
  // Reached even after a mismatch, because EXPECT_EQ lets the test go on; with ASSERT_EQ in the
  // loop the folder would stay behind.
  fs::remove_all(folder);
}
#endif

TEST(RunnerHelp, FollowsTheLocaleAndLang) {
  // Unlike MessageOf, this reads standard output, where --help and --version print; standard error
  // is left alone and shows up in the test's log.
  const auto help = [](const std::string& environment, const std::string& arguments) {
    const std::string command = "env -u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG " + environment + " " +
                                FOURIERLAB_BINARY + " " + arguments;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    std::string text;
    char buffer[256];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) text += buffer;
    // pclose must not be given a null pipe. If popen failed, the text stays empty and the
    // comparison reports it.
    if (pipe) ::pclose(pipe);
    return text;
  };
  // The program's output is compared with the text built in this process, so these lines check
  // only which language is chosen; the texts themselves are checked by HelpInEveryLanguage.
  EXPECT_EQ(help("", "--help"), UsageText(Language::English));
  EXPECT_EQ(help("LC_ALL=POSIX LANGUAGE=fr", "--help"), UsageText(Language::English));
  EXPECT_EQ(help("LANG=fr_FR.UTF-8", "--help"), UsageText(*LanguageNamed("fr")));
  // --lang beats the locale here as it does for the messages.
  EXPECT_EQ(help("LANG=fr_FR.UTF-8", "--lang es --help"), UsageText(*LanguageNamed("es")));
  // --version too, with today's English without a locale.
  EXPECT_EQ(help("", "--version"),
            std::string("fourierlab ") + FOURIERLAB_VERSION +
                "\nCopyright (c) 2026 the fourierlab developers\n"
                "Licence: MIT. This is free software: you may use, copy, change and pass it on;\n"
                "there is no warranty (see LICENSE, or /usr/share/doc/fourierlab/copyright).\n");
  // The rule that LANGUAGE is ignored in the POSIX locale holds for --version as well.
  EXPECT_EQ(help("LC_ALL=POSIX LANGUAGE=fr", "--version"), VersionText(Language::English));
  EXPECT_EQ(help("LANG=fr_FR.UTF-8", "--version"), VersionText(*LanguageNamed("fr")));
  EXPECT_EQ(help("LANG=C", "--lang es --version"), VersionText(*LanguageNamed("es")));
}

}  // namespace
}  // namespace fourierlab
