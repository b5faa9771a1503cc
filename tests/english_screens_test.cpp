// The program in English: how the language is chosen, every screen showing its English
// texts (read back from the picture glyph by glyph), and the English exit question.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "display/font.h"
#include "options/command_line.h"
#include "scenario.h"
#include "test_names.h"
#include "series_test_support.h"
#include "state/language.h"

namespace fourierlab {
namespace {

using testing::GridTextAs;
using testing::RunScenario;
using testing::ScenarioResult;

// --- Choosing the language ------------------------------------------------------------

struct LocaleCase {
  const char* what;
  // Environment variables by name: a name missing from the map stands for an unset variable, while
  // an entry with an empty string stands for one that is set but empty.
  std::map<std::string, std::string> variables;
  Language expected;
};

class LocaleRule : public ::testing::TestWithParam<LocaleCase> {};

// The rule asks for variables through a callback, so each case supplies a whole environment of its
// own and the machine's real locale has no influence.
TEST_P(LocaleRule, TheFirstSetVariableDecides) {
  const LocaleCase& locale = GetParam();
  // An absent name gives a null pointer, as getenv does. A found one gives a pointer into the
  // case's own string, which stays valid because the parameter outlives the call.
  const Language language = LanguageOfLocale([&](const char* name) -> const char* {
    const auto found = locale.variables.find(name);
    return found == locale.variables.end() ? nullptr : found->second.c_str();
  });
  EXPECT_EQ(language, locale.expected) << locale.what;
}

// The cases fix the order LANGUAGE, LC_ALL, LC_MESSAGES, LANG, and one difference between them.
// LANGUAGE is a list that can fail to decide: "zz:C" holds no known language, so LANG=en_US still
// gives English. A set locale variable always decides: LC_ALL=zz_ZZ gives German although
// LANG=en_US follows it. The descriptions become test names, so they must stay distinct.
INSTANTIATE_TEST_SUITE_P(
    Locales, LocaleRule,
    ::testing::Values(
        LocaleCase{"nothing set", {}, Language::German},
        LocaleCase{"English LANG", {{"LANG", "en_GB.UTF-8"}}, Language::English},
        LocaleCase{"German LANG", {{"LANG", "de_DE.UTF-8"}}, Language::German},
        LocaleCase{"the C locale", {{"LANG", "C.UTF-8"}}, Language::German},
        LocaleCase{"a language the program lacks", {{"LANG", "zz_ZZ.UTF-8"}}, Language::German},
        LocaleCase{"territory, codeset and modifier fall away", {{"LANG", "en_CA.ISO-8859-1@euro"}},
                   Language::English},
        LocaleCase{"the whole name when it is a language", {{"LC_MESSAGES", "de_CH"}}, Language::German},
        LocaleCase{"the next entry of LANGUAGE when the first is none", {{"LANGUAGE", "zz:en_GB:de"}, {"LANG", "de_DE"}},
                   Language::English},
        LocaleCase{"LANGUAGE without a language leaves it to the locale", {{"LANGUAGE", "zz:C"}, {"LANG", "en_US"}},
                   Language::English},
        LocaleCase{"empty entries of LANGUAGE are skipped", {{"LANGUAGE", "::en"}}, Language::English},
        LocaleCase{"the first locale variable decides even without a language", {{"LC_ALL", "zz_ZZ"}, {"LANG", "en_US"}},
                   Language::German},
        LocaleCase{"POSIX", {{"LC_ALL", "POSIX"}, {"LANG", "en_US"}}, Language::German},
        LocaleCase{"LC_ALL before LANG", {{"LC_ALL", "de_AT"}, {"LANG", "en_US"}}, Language::German},
        LocaleCase{"LC_MESSAGES before LANG", {{"LC_MESSAGES", "en_US"}, {"LANG", "de_DE"}}, Language::English},
        LocaleCase{"LC_ALL before LC_MESSAGES", {{"LC_ALL", "en_US"}, {"LC_MESSAGES", "de_DE"}}, Language::English},
        LocaleCase{"LANGUAGE before all", {{"LANGUAGE", "en:de"}, {"LC_ALL", "de_DE"}}, Language::English},
        LocaleCase{"an empty variable counts as unset", {{"LANGUAGE", ""}, {"LC_ALL", ""}, {"LANG", "en_US"}},
                   Language::English},
        LocaleCase{"German first in LANGUAGE", {{"LANGUAGE", "de:en"}, {"LANG", "en_US"}}, Language::German}),
    [](const ::testing::TestParamInfo<LocaleCase>& locale) { return testing::TestName(locale.param.what); });

// Accepted lines are compared by the language they yield, refused ones by the full message. The
// option may stand before or after other options, with a space or an equals sign, but its value
// must match a code exactly: "EN" and "en_GB" are refused, although a locale variable may hold
// en_GB.
TEST(LanguageOption, ChoosesAListedLanguageAndNamesAnythingElse) {
  struct Case {
    std::vector<std::string> arguments;
    std::optional<Language> language;
    // Otherwise the end of the expected message, naming the refused value. An empty string means
    // that no value was given at all, so there is nothing to name.
    const char* error;  // nullptr: the line is accepted
  };
  const std::vector<Case> cases = {
      {{"--headless", "--keys", "1"}, std::nullopt, nullptr},
      {{"--headless", "--lang", "en", "--keys", "1"}, Language::English, nullptr},
      {{"--lang=de"}, Language::German, nullptr},
      {{"--lang", "en", "--headless", "--keys", "1"}, Language::English, nullptr},
      {{"--lang", "zz"}, std::nullopt, "not 'zz'"},
      {{"--lang", "EN"}, std::nullopt, "not 'EN'"},
      {{"--lang", "en_GB"}, std::nullopt, "not 'en_GB'"},
      {{"--lang="}, std::nullopt, "not ''"},
      {{"--lang"}, std::nullopt, ""},
  };
  // The codes come from the language list itself, so adding a language doesn't break the expected
  // messages.
  const std::string needs = "option --lang needs one of " + LanguageCodes();
  for (const Case& c : cases) {
    std::string error;
    const auto line = ParseCommandLine(c.arguments, &error);
    // Every case needs at least one argument, because back() has no meaning on an empty list.
    SCOPED_TRACE(c.arguments.back());
    if (c.error) {
      EXPECT_FALSE(line);
      // The comma belongs only to a message that names a value: "--lang zz" ends in ", not 'zz'",
      // while a bare "--lang" ends right after the codes. "--lang=" does give a value, the empty
      // one, and so ends in ", not ''".
      EXPECT_EQ(error, needs + (*c.error ? ", " : "") + c.error);
    } else {
      // Must be an ASSERT: the next line reads through the result, which is empty when the line
      // was refused.
      ASSERT_TRUE(line) << error;
      // Without the option the parser leaves the language empty instead of filling in a default,
      // so a caller can tell "not chosen" from "German chosen".
      EXPECT_EQ(line->language, c.language);
    }
  }  for (const Language& language : Language::All()) {
    // Each listed language must be accepted under its own code, which also covers languages added
    // to the list later.
    std::string error;
    const auto line = ParseCommandLine({"--lang", std::string(language.code())}, &error);
    ASSERT_TRUE(line) << error;
    EXPECT_EQ(line->language, language) << language.code();
  }
}

// --- Every screen in English --------------------------------------------------------

// A text drawn with DrawText: every set pixel of every glyph in `colour`, at the pen
// positions DrawText uses.
bool DrawnTextShows(const Canvas& canvas, int x, int y, int fontNumber, int spacing, int colour,
                    std::string_view utf8) {
  // The number must belong to a real font, as the result is dereferenced unchecked. Texts on the
  // text grid, marked with font 0, are compared in another way and must not come here.
  const Font& font = *FontByNumber(fontNumber);
  // Records whether a set pixel was compared at all. Without it an empty text, or one made of
  // spaces, would count as shown on any picture.
  bool any = false;
  const std::string codes = Text(utf8).codes();
  // The codes index the glyph table, so they are taken as unsigned: the German letters lie above
  // 127 and would become negative where char is signed.
  for (unsigned char code : codes) {
    const Glyph& glyph = font.glyphs[code];
    for (int row = 0; row < glyph.height; ++row) {
      for (int column = 0; column < glyph.width; ++column) {
        // Only set pixels are compared. Stray pixels in the gaps of a letter go unnoticed, which
        // lets the check work on any background.
        if (!glyph.PixelSet(column, row)) continue;
        any = true;
        if (canvas.At(x + column, y + row) != (colour & 15)) return false;
      }
    }
    // The pen moves by the glyph's own width plus the spacing: a capital A of the bold font, 9
    // pixels wide, moves it by 10 at spacing 1. A wrong width early in a text therefore shifts
    // every later letter and fails the check.
    x += glyph.width + spacing;
  }
  return any;
}

struct Shown {
  int x;  // a pixel position, or for the text grid (font 0) a column
  int y;  // a pixel position, or a row
  int font;
  int spacing;
  // A role instead of a colour number; the test looks it up in the colour scheme of the picture.
  ColourRole colour;  // unused on the text grid
  // Wins over `text` when set. It points to a member of the catalogue, not to a string, so the
  // test reads the text from the English catalogue at the time of the check.
  std::string_view Catalogue::*single = nullptr;
  // Only a view, so it must refer to something that lasts, such as a catalogue entry or a literal.
  std::string_view text{};  // a line of a list, when `single` is not given
};

struct ScreenCase {
  const char* name;
  const char* keys;
  std::vector<Shown> texts;
};

const Catalogue& kEn = kEnglishTexts;

// Each case pairs a key script with texts expected where the script ends. The prompts of the own
// synthesis follow one another: "5" asks for the order, "text:2 Return" leads to the phase, and a
// further Return, with nothing typed, to the amplitude. Texts with a number filled in, such as
// "Phase of harmonic 2.", are written out here because they depend on the typed order. The spaces
// after "Harmonic 2" count too, since the text grid is compared cell by cell.
std::vector<ScreenCase> ScreenCases() {
  using R = ColourRoles;
  return {
      {"Menu", "", {{70, 2, kBoldFont, 1, &R::ink15, &Catalogue::menuTitle},
                    {30, 30, kBoldFont, 1, &R::ink15, nullptr, kEn.menuEntries[0]},
                    {59, 90, kBoldFont, 1, &R::ink15, nullptr, kEn.menuEntries[3]},
                    {300, 198, kBoldFont, 1, &R::ink15, nullptr, kEn.menuEntries[11]},
                    {200, 326, kBoldFont, 1, &R::ink15, nullptr, kEn.menuEntries[16]},
                    {67, 9, 0, 0, nullptr, &Catalogue::menuPrompt},
                    {222, 466, kBoldFont, 1, &R::ink15, &Catalogue::brandBefore}}},
      {"ColourSelection", "f", {{30, 360, kBoldFont, 1, &R::ink15, nullptr, kEn.colourSchemes[0]},
                                {30, 420, kBoldFont, 1, &R::ink15, nullptr, kEn.colourSchemes[4]}}},
      {"ProgramNotes", "F1", {{5, 343, kLightFont, 1, &R::ink15, nullptr, kEn.programNotes[0]},
                              {5, 452, kLightFont, 1, &R::ink14, nullptr, kEn.programNotes[10]},
                              {5, 466, kBoldFont, 0, &R::ink14, &Catalogue::pageContinue}}},
      {"PrintingNotes", "F2", {{5, 343, kSmallFont, 0, &R::ink15, nullptr, kEn.printingNotes[0]},
                               {433, 413, kSmallFont, 0, &R::ink14, nullptr, kEn.printingNotes[13]}}},
      {"ExitQuestion", "Return", {{50, 440, kBoldFont, 1, &R::ink4, &Catalogue::exitQuestion}}},
      {"SquareWave", "1", {{40, 2, kBoldFont, 1, &R::ink1, nullptr, kEn.seriesTitles[0]},
                           {468, 22, kSmallFont, 1, &R::ink15, &Catalogue::spectrumCaption},
                           {5, 466, kBoldFont, 1, &R::special4, &Catalogue::editBarChange},
                           {490, 466, kBoldFont, 1, &R::special4, &Catalogue::editBarMenu},
                           {58, 17, 0, 0, nullptr, &Catalogue::seriesCaption},
                           {58, 27, 0, 0, nullptr, nullptr, kEn.squareSeries[8]},
                           {58, 28, 0, 0, nullptr, nullptr, kEn.squareSeries[9]}}},
      {"FlatSawtooth", "2", {{30, 2, kBoldFont, 1, &R::ink1, nullptr, kEn.seriesTitles[1]},
                             {59, 28, 0, 0, nullptr, nullptr, kEn.flatSawtoothSeries[9]}}},
      {"SteepSawtooth", "3", {{30, 2, kBoldFont, 1, &R::ink1, nullptr, kEn.seriesTitles[2]},
                              {59, 28, 0, 0, nullptr, nullptr, kEn.steepSawtoothSeries[9]}}},
      {"Triangle", "4", {{100, 2, kBoldFont, 1, &R::ink1, nullptr, kEn.seriesTitles[3]},
                         {59, 27, 0, 0, nullptr, nullptr, kEn.triangleSeries[8]},
                         {59, 28, 0, 0, nullptr, nullptr, kEn.triangleSeries[9]}}},
      {"Basics", "g", {{40, 2, kBoldFont, 1, &R::ink1, &Catalogue::basicsTitle},
                       {452, 33, kSmallFont, 1, &R::ink15, nullptr, kEn.basicsLegend[0]},
                       {452, 45, kSmallFont, 1, &R::ink15, nullptr, kEn.basicsLegend[1]},
                       {451, 211, kLightFont, 1, &R::ink15, nullptr, kEn.basicsNotes[0]},
                       {451, 445, kLightFont, 1, &R::ink15, nullptr, kEn.basicsNotes[19]},
                       {453, 201, kSmallFont, 1, &R::ink14, nullptr, "=F"},
                       {605, 62, kSmallFont, 1, &R::ink8, nullptr, "15.OT"}}},
      {"BasicsFormula", "g Right", {{451, 213, kLightFont, 1, &R::ink8, &Catalogue::functionCaption}}},
      {"Decomposition", "7 a", {{30, 2, kBoldFont, 1, &R::ink1, nullptr, kEn.decompositionTitles[0]},
                                {453, 240, kLightFont, 1, &R::ink15, nullptr, kEn.decompositionNotes[0]},
                                {453, 326, kLightFont, 1, &R::ink15, nullptr, kEn.decompositionNotes[7]},
                                {5, 466, kBoldFont, 1, &R::special4, &Catalogue::decompositionEditBar}}},
      {"DecompositionTriangle", "7 d", {{30, 2, kBoldFont, 1, &R::ink1, nullptr, kEn.decompositionTitles[3]}}},
      {"OwnSynthesisOrder", "5", {{90, 2, kBoldFont, 1, &R::ink1, &Catalogue::synthesisTitle},
                                  {5, 466, kBoldFont, 1, &R::special4, &Catalogue::enterValues},
                                  {58, 17, 0, 0, nullptr, &Catalogue::synthesisSeriesCaption},
                                  {59, 25, 0, 0, nullptr, nullptr, kEn.synthesisOrderPrompt[0]},
                                  {59, 28, 0, 0, nullptr, nullptr, kEn.synthesisOrderPrompt[3]}}},
      {"OwnSynthesisPhase", "5 text:2 Return", {{59, 25, 0, 0, nullptr, nullptr, "Harmonic 2       "},
                                                {59, 26, 0, 0, nullptr, nullptr, kEn.synthesisPhasePrompt[2]}}},
      {"OwnSynthesisAmplitude", "5 text:2 Return Return",
       {{59, 25, 0, 0, nullptr, nullptr, "Harmonic 2       "},
        {59, 26, 0, 0, nullptr, nullptr, kEn.synthesisAmplitudePrompt[2]}}},
      {"OwnSynthesisSum", "5 text:1 Return Return text:50 Return Return",
       {{59, 26, 0, 0, nullptr, nullptr, kEn.synthesisSumCaption[1]}}},
      {"MultiplicationOrder", "6", {{110, 2, kBoldFont, 1, &R::ink1, &Catalogue::multiplicationTitle},
                                    {498, 32, kSmallFont, 1, &R::ink15, &Catalogue::productSpectrumCaption},
                                    {455, 240, kBoldFont, 1, &R::ink8, &Catalogue::productFunctionCaption},
                                    {455, 380, kBoldFont, 1, &R::ink14, nullptr, kEn.productOrderPrompt[0]}}},
      {"MultiplicationPhase", "6 text:2 Return",
       {{455, 380, kBoldFont, 1, &R::ink14, nullptr, "Phase of harmonic 2."}}},
      {"MultiplicationAmplitude", "6 text:2 Return Return",
       {{455, 380, kBoldFont, 1, &R::ink14, nullptr, "Amplitude of harmonic 2."}}},
      {"MultiplicationProduct", "6 text:2 Return Return text:50 Return text:3 Return Return text:50 Return",
       {{62, 231, kBoldFont, 1, &R::ink14, &Catalogue::productCurveCaption},
        {20, 453, kSmallFont, 1, &R::ink1, &Catalogue::productScaleNote},
        {453, 340, kLightFont, 1, &R::ink14, nullptr, kEn.productNotes[0]},
        {453, 440, kSmallFont, 1, &R::ink15, nullptr, kEn.productNotes[8]}}},
  };
}

class EnglishScreen : public ::testing::TestWithParam<ScreenCase> {};

TEST_P(EnglishScreen, ShowsItsEnglishTexts) {
  const ScreenCase& screen = GetParam();
  const ScenarioResult run = RunScenario(screen.keys, 1, Language::English);
  // No script picks a colour scheme, not even "f", which merely opens the selection. The roles
  // must therefore be those of the scheme the program starts with.
  const ColourRoles colours = RolesOf(ColourScheme::WhiteColoured);
  // Checked on its own because the pixel comparison can miss it: a glyph without set pixels
  // contributes nothing there and would pass unseen.
  EXPECT_EQ(run.missingGlyphs, 0);
  for (const Shown& shown : screen.texts) {
    const std::string_view text = shown.single ? kEn.*shown.single : shown.text;
    SCOPED_TRACE(std::string(text));
    if (shown.font == 0) {
      // Grid cells hold character codes, so both sides are compared as codes rather than as UTF-8.
      // The row comes before the column in the call, the reverse of Shown: the menu prompt at {67,
      // 9} is read from row 9, column 67.
      const std::string codes = Text(text).codes();
      EXPECT_EQ(GridTextAs(run.canvas, shown.y, shown.x, codes), codes);
    } else {
      EXPECT_TRUE(DrawnTextShows(run.canvas, shown.x, shown.y, shown.font, shown.spacing,
                                 colours[shown.colour], text));
    }
  }
}

// These names serve as test names unchanged, so they may contain only letters, digits and
// underscores and must not repeat.
INSTANTIATE_TEST_SUITE_P(Screens, EnglishScreen, ::testing::ValuesIn(ScreenCases()),
                         [](const ::testing::TestParamInfo<ScreenCase>& screen) { return screen.param.name; });

// Every language of the list: its menu title on the menu, and its own first yes letter
// ends the program from the exit question.
class EveryLanguage : public ::testing::TestWithParam<Language> {};

TEST_P(EveryLanguage, ShowsItsMenuAndEndsOnItsOwnYes) {
  const Catalogue& texts = TextsOf(GetParam());
  const ScenarioResult menu = RunScenario("", 1, GetParam());
  EXPECT_EQ(menu.missingGlyphs, 0);
  EXPECT_TRUE(DrawnTextShows(menu.canvas, 70, 2, kBoldFont, 1, RolesOf(ColourScheme::WhiteColoured).ink15,
                             texts.menuTitle));
  // Return on the menu opens the exit question, the letter answers it, and the wait gives the
  // program time to finish. Only one char is taken from the yes keys, so the first of them must
  // exist and be a single byte.
  const ScenarioResult exit =
      RunScenario("Return " + std::string(1, texts.exitYesKeys[0]) + " wait:2", 1, GetParam());
  EXPECT_TRUE(exit.ended);
}

// The cases come from the language list, so a new language is tested without a change here.
INSTANTIATE_TEST_SUITE_P(Languages, EveryLanguage, ::testing::ValuesIn(Language::All()),
                         [](const ::testing::TestParamInfo<Language>& language) {
                           return std::string(language.param.code());
                         });

// With no language passed the program must stay German. One text is read from the drawn pixels and
// one from the text grid, since the two are checked by different means.
TEST(GermanScreen, StaysGermanWithoutALanguage) {
  const ScenarioResult run = RunScenario("");
  EXPECT_TRUE(DrawnTextShows(run.canvas, 70, 2, kBoldFont, 1, RolesOf(ColourScheme::WhiteColoured).ink15,
                             kGermanTexts.menuTitle));
  EXPECT_EQ(GridTextAs(run.canvas, 9, 67, "Auswahl"), "Auswahl");
}

// --- The English exit question ------------------------------------------------------

struct ExitCase {
  Language language;
  const char* key;
  bool ends;
  // Kept apart from `ends` because a key that is no answer, such as x in English, also ends the
  // program, but silently.
  bool closingTones;
};

class ExitAnswerInLanguage : public ::testing::TestWithParam<ExitCase> {};

TEST_P(ExitAnswerInLanguage, YesNoOrAnyOtherKey) {
  const ExitCase& answer = GetParam();
  const ScenarioResult run = RunScenario(std::string("Return ") + answer.key + " wait:2", 1, answer.language);
  EXPECT_EQ(run.ended, answer.ends);
  // Three tones with the question, three more when the answer is yes.
  EXPECT_EQ(run.tones.size(), answer.closingTones ? 6u : 3u);
  if (answer.closingTones) {
    // Index 3 is the first closing tone, as the question's own three take 0 to 2.
    EXPECT_EQ(run.tones[3].frequencyHz, 1046);
  }
}

// English accepts the German j as well as y, and Return counts as yes. Only n and N keep the
// program running.
INSTANTIATE_TEST_SUITE_P(
    Answers, ExitAnswerInLanguage,
    ::testing::Values(ExitCase{Language::English, "y", true, true}, ExitCase{Language::English, "Y", true, true},
                      ExitCase{Language::English, "j", true, true}, ExitCase{Language::English, "Return", true, true},
                      ExitCase{Language::English, "n", false, false}, ExitCase{Language::English, "N", false, false},
                      ExitCase{Language::English, "x", true, false},
                      // German keeps its keys: y is no answer there and ends without the tune.
                      ExitCase{Language::German, "y", true, false}, ExitCase{Language::German, "j", true, true}),
    [](const ::testing::TestParamInfo<ExitCase>& answer) {
      // The language goes in front because y and j are tested in both languages, and two tests of
      // one suite can't share a name.
      return std::string(answer.param.language == Language::English ? "English_" : "German_") + answer.param.key;
    });

}  // namespace
}  // namespace fourierlab
