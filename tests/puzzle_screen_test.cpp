// The wave puzzle on the screen and in the runner: solved from the report's lines alone,
// hints that tell the truth about the target, seeds that repeat, the keys and the pointer,
// and the screen in every colour scheme.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "puzzle/puzzle_screen.h"
#include "puzzle/wave_puzzle.h"
#include "runner_support.h"
#include "scenario.h"
#include "series_test_support.h"
#include "display/font.h"
#include "options/command_line.h"
#include "state/language.h"

namespace fourierlab {
namespace {

using testing::RunBinary;

// The report's lines without the key or shot each one names first ("after key 12: ").
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("after key ") || line.starts_with("shot ")) line.erase(0, line.find(": ") + 2);
    lines.push_back(line);
  }
  return lines;
}

// The lines of the last check in a report: those after the last seed line.
std::vector<std::string> LastCheck(const std::vector<std::string>& report) {
  std::vector<std::string> lines;
  for (const std::string& line : report) {
    if (line.starts_with("seed ")) {
      lines.clear();
    } else if (!line.starts_with("level ")) {
      lines.push_back(line);
    }
  }
  return lines;
}

// The runner's report of the puzzle at `level` from `seed` after `keys`, in English.
std::vector<std::string> Report(int level, std::uint32_t seed, const std::string& keys) {
  std::string output;
  const int code = RunBinary("--headless --lang en --report --key-gap 0.1 --seed " + std::to_string(seed) +
                                 " --keys '9 wait:1 " + std::to_string(level) + " " + keys + " wait:0.5'",
                             &output);
  EXPECT_EQ(code, 0) << output;
  return Lines(output);
}

std::string LevelName(const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); }

class PuzzleFromTheReport : public ::testing::TestWithParam<int> {};

// A learner who sees nothing but the hint lines: each round presses one key for every
// line, the way the line points, and checks again, until the report says solved.
TEST_P(PuzzleFromTheReport, HintLinesAloneLeadToSolved) {
  const int level = GetParam();
  const std::uint32_t seed = 1000 + static_cast<std::uint32_t>(level);
  std::string keys;
  int selected = 1;
  int amplitude[kPuzzleOrders + 1] = {};
  for (int round = 0; round < 20; ++round) {
    const std::vector<std::string> report = Report(level, seed, keys + " Return");
    const std::vector<std::string> check = LastCheck(report);
    ASSERT_FALSE(check.empty()) << "round " << round;
    if (check == std::vector<std::string>{"solved"}) {
      // The status before the line already holds the points of this target.
      ASSERT_GE(report.size(), 3u);
      EXPECT_EQ(report[report.size() - 3], "level " + std::to_string(level) + "   score " +
                                               std::to_string(level * std::max(1, 10 - 2 * round)));
      EXPECT_EQ(report[report.size() - 2], "seed " + std::to_string(seed));
      return;
    }
    keys += " Return";
    for (const std::string& line : check) {
      int order = 0;
      char what[32] = {};
      ASSERT_EQ(std::sscanf(line.c_str(), "harmonic %d: %31[a-z ]", &order, what), 2) << line;
      ASSERT_GE(order, 1);
      ASSERT_LE(order, kPuzzleOrders);
      for (; selected < order; ++selected) keys += " Right";
      for (; selected > order; --selected) keys += " Left";
      const std::string hint = what;
      if (hint == "too weak") {
        keys += " Up";
        amplitude[order] += 10;
      } else if (hint == "too strong") {
        keys += " Down";
        amplitude[order] -= 10;
      } else if (hint == "wrong phase") {
        keys += " PgUp";
      } else if (hint == "not in the target") {
        keys += amplitude[order] > 0 ? " Down" : " Up";
        amplitude[order] += amplitude[order] > 0 ? -10 : 10;
      } else {
        FAIL() << "no such hint: " << line;
      }
    }
  }
  FAIL() << "not solved after 20 checks";
}

INSTANTIATE_TEST_SUITE_P(EveryLevel, PuzzleFromTheReport, ::testing::Range(1, kPuzzleLevels + 1), LevelName);

// The menu reads its key once in 0.4 s and blinks on before it opens the puzzle: the
// script leaves it the time,
// and the last key the time for its pass.
std::string PuzzleScript(const std::string& before, const std::string& keys) {
  return before + " 9 wait:1 " + keys + " wait:0.5";
}

// The whole program over a headless display with a seed; the captions are the report.
struct PuzzleRun {
  // `keys` after the menu's 9, `before` on the menu before it.
  explicit PuzzleRun(const std::string& keys, std::uint32_t seed = 42, Language language = Language::English,
                     double keyGapSeconds = 0.1, const std::string& before = "")
      : headless(PuzzleScript(before, keys), keyGapSeconds, language) {
    headless.program().puzzleSeed = seed;
    headless.RunUntilDone([&] { RunProgram(headless.program()); });
  }
  std::vector<std::string> Report() const {
    std::vector<std::string> lines;
    for (const std::string& caption : headless.platform().captions())
      if (!caption.empty()) lines.push_back(caption);
    return lines;
  }
  mutable testing::HeadlessDisplay headless;
};

// The lines tell the truth about the target: what the model says of the attempt the keys
// made, in both languages, exactly as the lines read.
TEST(PuzzleHintsOnTheScreen, TellTheTruthAboutTheTargetInBothLanguages) {
  struct Case {
    int level;
    std::uint32_t seed;
    const char* keys;
    PuzzleWave attempt;
  };
  PuzzleWave nothing{};
  PuzzleWave some{};
  some[1] = {20, 0};
  some[2] = {-10, 0};
  some[4] = {10, 0};
  PuzzleWave turned = some;
  turned[4] = {10, 90};
  const Case cases[] = {
      {1, 7, "", nothing},
      {2, 8, "Up Up Right Down Right Right Up", some},
      {3, 9, "Up Up Right Down Right Right Up", some},
      {5, 10, "Up Up Right Down Right Right Up PgUp", turned},
  };
  for (const Case& c : cases) {
    for (Language language : {Language::English, Language::German}) {
      const PuzzleRun run(std::to_string(c.level) + " " + c.keys + " Return", c.seed, language);
      const WavePuzzle game(c.level, c.seed);
      std::vector<std::string> expected = StatusLines(TextsOf(language), game);
      const std::vector<std::string> hints = HintLines(TextsOf(language), CheckAttempt(game.target(), c.attempt));
      expected.insert(expected.end(), hints.begin(), hints.end());
      const std::vector<std::string> report = run.Report();
      ASSERT_GE(report.size(), expected.size());
      EXPECT_EQ(std::vector<std::string>(report.end() - static_cast<long>(expected.size()), report.end()), expected)
          << "level " << c.level;
    }
  }
}

TEST(PuzzleHintsOnTheScreen, ReadAsTheyStandInEachLanguage) {
  const std::vector<PuzzleHint> hints = {{2, HintKind::TooWeak}, {3, HintKind::TooStrong}, {5, HintKind::WrongPhase},
                                         {9, HintKind::NotInTarget}};
  EXPECT_EQ(HintLines(TextsOf(Language::English), hints),
            (std::vector<std::string>{"harmonic 2: too weak", "harmonic 3: too strong", "harmonic 5: wrong phase",
                                      "harmonic 9: not in the target"}));
  EXPECT_EQ(HintLines(TextsOf(Language::German), hints),
            (std::vector<std::string>{"Harmonische 2: zu schwach", "Harmonische 3: zu stark",
                                      "Harmonische 5: falsche Phase", "Harmonische 9: nicht im Ziel"}));
  EXPECT_EQ(HintLines(TextsOf(Language::English), {}), std::vector<std::string>{"solved"});
  EXPECT_EQ(HintLines(TextsOf(Language::German), {}), std::vector<std::string>{"gelöst"});
}

bool SamePicture(const Canvas& a, const Canvas& b) {
  for (int y = 0; y < kCanvasHeight; ++y)
    for (int x = 0; x < kCanvasWidth; ++x)
      if (a.At(x, y) != b.At(x, y)) return false;
  return true;
}

// A seed gives the same puzzle in the runner each time, another seed another one, and
// without a seed each run draws its own and says which.
TEST(PuzzleSeeds, RepeatAndDiffer) {
  auto run = [](const std::string& seed) {
    std::string output;
    EXPECT_EQ(RunBinary("--headless " + seed + " --keys '9 wait:1 2 Up Right Up Return wait:0.5' --report --key-gap 0.1",
                        &output),
              0);
    return output;
  };
  const std::string first = run("--seed 5");
  EXPECT_EQ(run("--seed=5"), first);
  EXPECT_NE(run("--seed 6"), first);
  const std::string unseeded = run("");
  EXPECT_NE(unseeded, run("")) << "two runs without a seed drew the same one";
  EXPECT_NE(unseeded.find("Startwert "), std::string::npos);
  // The picture repeats as well, on the level that shows the target.
  const PuzzleRun a("5 Up Right Up", 77), b("5 Up Right Up", 77), c("5 Up Right Up", 78);
  EXPECT_TRUE(SamePicture(a.headless.display().canvas(), b.headless.display().canvas()));
  EXPECT_FALSE(SamePicture(a.headless.display().canvas(), c.headless.display().canvas()));
}

TEST(PuzzleSeeds, ABadSeedIsRefusedByName) {
  for (const char* seed : {"abc", "-1", "4294967296", "1e3", "", "12 "}) {
    std::string output;
    EXPECT_EQ(RunBinary(std::string("--headless --keys 9 --seed '") + seed + "'", &output), 2) << seed;
    EXPECT_NE(output.find("--seed"), std::string::npos) << output;
  }
  std::string output;
  EXPECT_EQ(RunBinary("--headless --keys '9 1 Return' --report --seed 4294967295", &output), 0) << output;
  EXPECT_NE(output.find("Startwert 4294967295"), std::string::npos) << output;
}

// --seed belongs to the window as much as to the runner.
TEST(PuzzleSeeds, TheWindowTakesASeedToo) {
  std::string error;
  const auto window = ParseCommandLine({"--seed", "7"}, &error);
  ASSERT_TRUE(window) << error;
  EXPECT_FALSE(window->headless);
  EXPECT_EQ(window->seed, 7u);
  const auto none = ParseCommandLine({}, &error);
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->seed);
  EXPECT_FALSE(ParseCommandLine({"--seed", "7", "--seed", "8"}, &error));
}

// The answer comes only after a first check and scores nothing; a solved target plays the
// tune and the next one follows; Esc goes back to the menu, other keys change nothing.
TEST(PuzzleKeys, AnswerAfterACheckSolvedTuneAndTheWayBack) {
  const Catalogue& en = TextsOf(Language::English);
  {
    const PuzzleRun run("1 a Return");
    const std::vector<std::string> report = run.Report();
    EXPECT_NE(report.back(), "solved") << "a before the first check shows nothing";
  }
  {
    const PuzzleRun run("1 Return a Return");
    const std::vector<std::string> report = run.Report();
    ASSERT_GE(report.size(), 3u);
    EXPECT_EQ(report.back(), "solved");
    EXPECT_EQ(report[report.size() - 3], "level 1   score 0");
    EXPECT_EQ(run.headless.platform().tones().size(), 4u) << "the tune of a solved target";
  }
  {
    // The next target of the level is not the one just solved.

    WavePuzzle game(1, 42);
    const PuzzleWave first = game.target();
    game.Check();
    game.ShowAnswer();
    game.Check();
    EXPECT_FALSE(SameWave(first, game.target()));
  }
  const PuzzleRun stays("1 x z Tab");
  const PuzzleRun leaves("1 Esc wait:1");
  const Canvas& on = stays.headless.display().canvas();
  const Canvas& off = leaves.headless.display().canvas();
  // The puzzle's title band holds the title in ink1; the menu's title band is paper1.
  EXPECT_GT(testing::CountColour(on, 40, 2, 420, 14, stays.headless.program().colours.ink1), 0);
  EXPECT_TRUE(testing::CellShows(off, 9, 67, 'C') || testing::CellShows(off, 9, 67, 'A')) << "the menu's prompt";
  (void)en;
}

// A tap on a bar selects it and a drag sets its height, as on the series screens; the
// lines of the check then say what the keys would have said.
TEST(PuzzlePointer, TapAndDragEditTheAttempt) {
  // Bar 3 stands at x 480; the zero line at y 120, so y 60 is an amplitude of 60.
  const PuzzleRun run("2 click:480,100 drag:480,110,480,60 Return", 9);
  WavePuzzle game(2, 9);
  PuzzleWave attempt{};
  attempt[3] = {60, 0};
  EXPECT_EQ(run.Report().back(), HintLines(TextsOf(Language::English), CheckAttempt(game.target(), attempt)).back());
  EXPECT_EQ(run.headless.program().selectedHarmonic, 3);
  EXPECT_EQ(run.headless.program().harmonicAmplitude[3], 60);
  // A tap on a level of the level page opens it.
  const PuzzleRun tapped("click:100,125 Return", 9);
  EXPECT_EQ(tapped.Report().front(), "level 3   score 0");
}

struct SchemeCase {
  const char* name;
  const char* keys;
};

class PuzzleSchemes : public ::testing::TestWithParam<SchemeCase> {};

// In every scheme the screen draws every glyph, the target dotted in its own colour and
// the attempt's sum, and the keys of the bottom band end before its last divider.
TEST_P(PuzzleSchemes, ShowTargetAttemptAndKeys) {
  for (Language language : {Language::German, Language::English}) {
    const PuzzleRun run("5 Up Up Up Up Right Up Return", 3, language, 0.1, GetParam().keys);
    const Canvas& canvas = run.headless.display().canvas();
    const ColourRoles& c = run.headless.program().colours;
    EXPECT_EQ(run.headless.display().painter().missingGlyphs(), 0);
    EXPECT_GT(testing::CountColour(canvas, 21, 231, 439, 449, c.idealCurve & 15), 100) << "the target";
    EXPECT_GT(testing::CountColour(canvas, 21, 231, 439, 449, c.ink14 & 15), 300) << "the attempt";
    EXPECT_GT(testing::CountColour(canvas, 220, 464, 551, 478, c.special4 & 15), 100) << "the keys";
    // The keys stand 12 pixels apart from x 220 and end before the divider at x 552.
    int right = 220 - 12;
    for (std::string_view key : TextsOf(language).puzzleEditBar)
      right += 12 + TextAdvance(*FontByNumber(kBoldFont), Text(key).codes(), 1);
    EXPECT_LT(right, 552);
  }
}

INSTANTIATE_TEST_SUITE_P(Every, PuzzleSchemes,
                         ::testing::Values(SchemeCase{"WhiteColoured", ""}, SchemeCase{"FullColour", "f Return"},
                                           SchemeCase{"BlackColoured", "f f"}, SchemeCase{"WhiteMonochrome", "f s"},
                                           SchemeCase{"BlackMonochrome", "f w"}),
                         [](const ::testing::TestParamInfo<SchemeCase>& param) { return std::string(param.param.name); });

// Level 4 lets the target only be heard: Alt+H plays it, h the attempt, and the lower
// plot shows no target.
TEST(PuzzleListening, LevelFourHidesTheTargetAndAltHPlaysIt) {
  const PuzzleRun run("4 Up*5 Alt+H wait:3 h wait:3", 21);
  const Canvas& canvas = run.headless.display().canvas();
  EXPECT_EQ(testing::CountColour(canvas, 21, 231, 439, 449, run.headless.program().colours.idealCurve & 15), 0);
  const std::vector<SoundClip> clips = run.headless.platform().clips();
  ASSERT_EQ(clips.size(), 2u);
  const WavePuzzle game(4, 21);
  PuzzleWave attempt{};
  attempt[1] = {50, 0};
  ASSERT_FALSE(SameWave(game.target(), attempt));
  EXPECT_NE(clips[0].samples, clips[1].samples) << "the target and the attempt sound alike";
}

// For a screen reader the puzzle says its levels, then the attempt, the status and the
// hints of each check, but never the target.
TEST(PuzzleDescriptions, SayTheAttemptTheStatusAndTheHints) {
  const PuzzleRun run("3 Up Return", 31);
  std::string all;
  for (const std::string& text : run.headless.platform().descriptions()) all += text + "\n";
  EXPECT_NE(all.find("3  three harmonics"), std::string::npos) << all;
  EXPECT_NE(all.find("level 3   score 0, seed 31"), std::string::npos) << all;
  const WavePuzzle game(3, 31);
  PuzzleWave attempt{};
  attempt[1] = {10, 0};
  EXPECT_NE(all.find(HintLines(TextsOf(Language::English), CheckAttempt(game.target(), attempt)).front()),
            std::string::npos)
      << all;
}

// The phase experiment keeps the amplitudes: the two sounds it plays have the same
// partials, and it explains itself over the upper plot.
TEST(PuzzlePhaseExperiment, PlaysTwoSoundsAndExplains) {
  const PuzzleRun run("5 p wait:4", 12, Language::English, 0.5);
  EXPECT_EQ(run.headless.platform().clips().size(), 2u);
  const Canvas& canvas = run.headless.display().canvas();
  EXPECT_GT(testing::CountColour(canvas, 30, 30, 430, 200, run.headless.program().colours.ink8 & 15), 500);
}

}  // namespace
}  // namespace fourierlab
