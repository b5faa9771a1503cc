// The wave puzzle's rules: fair targets for each level, true hints, the score.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "puzzle/wave_puzzle.h"

namespace fourierlab {
namespace {

// Tests the puzzle's rules without a screen: what DrawTarget may produce at a level, what
// CheckAttempt says about an attempt, and how WavePuzzle edits, scores and moves on. Waves are
// indexed by harmonic order from 1, and an amplitude of 0 means that the harmonic is silent. A
// game runs as a cycle: edit the attempt, call Check, and either get hints or, when there are
// none, have the target counted as solved and replaced by the next. Fixed seeds make the targets
// repeatable, so failures can be reproduced.
int HarmonicCount(const PuzzleWave& wave) {
  int count = 0;
  for (int n = 1; n <= kPuzzleOrders; ++n) count += wave[n].amplitude != 0;
  return count;
}

std::string LevelName(const ::testing::TestParamInfo<int>& info) { return "Level" + std::to_string(info.param); }

class PuzzleLevels : public ::testing::TestWithParam<int> {};

// What each level promises about its targets, over many seeds and many targets in a row.
TEST_P(PuzzleLevels, TargetsKeepTheLevelsPromises) {
  const int level = GetParam();
  // The smallest and the largest 64-bit seed are included, as a generator may treat them
  // specially.
  for (std::uint64_t seed : {0ull, 1ull, 42ull, 123456789ull, ~0ull}) {
    PuzzleRandom random(seed);
    for (int k = 0; k < 300; ++k) {
      const PuzzleWave wave = DrawTarget(level, random);
      const int count = HarmonicCount(wave);
      // Counts the harmonics that start half a turn late, which matters for level 3 below.
      int late = 0;
      for (int n = 1; n <= kPuzzleOrders; ++n) {
        const PuzzleHarmonic& h = wave[n];
        if (h.amplitude == 0) continue;
        // Reachable: a positive multiple of the step within the limit, a phase the keys
        // of the level can turn to.
        EXPECT_GT(h.amplitude, 0);
        EXPECT_LE(h.amplitude, kPuzzleAmplitudeLimit);
        EXPECT_EQ(h.amplitude % kPuzzleAmplitudeStep, 0);
        const PuzzleLevelRules rules = RulesOfLevel(level);
        // Without phase keys the divisor is 360, so a phase of 90 or 180 fails and 0 passes.
        EXPECT_EQ(h.phaseDegrees % (rules.phaseKeys ? rules.phaseStepDegrees : 360), 0);
        late += h.phaseDegrees == 180;
      }
      switch (level) {
        case 1: {
          ASSERT_EQ(count, 1);
          // The single harmonic has to be among the first five orders.
          for (int n = 6; n <= kPuzzleOrders; ++n) EXPECT_EQ(wave[n].amplitude, 0);
          break;
        }
        case 2: EXPECT_EQ(count, 2); break;
        case 3:
          EXPECT_EQ(count, 3);
          // Of three harmonics one or two are turned by 180 degrees, so neither none nor all of
          // them.
          EXPECT_GE(late, 1);
          EXPECT_LE(late, 2);
          break;
        case 4:
        case 5: {
          // Pleasant at 220 Hz: the fundamental always sounds and is the loudest part.
          if (level == 4) {
            EXPECT_TRUE(count == 2 || count == 3);
          } else {
            EXPECT_EQ(count, 5);
          }
          ASSERT_GT(wave[1].amplitude, 0);
          for (int n = 2; n <= kPuzzleOrders; ++n) EXPECT_LT(wave[n].amplitude, wave[1].amplitude);
          int sum = 0;
          for (int n = 1; n <= kPuzzleOrders; ++n) sum += wave[n].amplitude;
          EXPECT_LE(sum, 180);
          break;
        }
      }
    }
  }
}

TEST_P(PuzzleLevels, NoTargetFollowsItselfAndASeedRepeats) {
  const int level = GetParam();
  WavePuzzle game(level, 7);
  // A second game with the same level and seed. It must go through the same steps as the first in
  // each round, or the two targets drift apart.
  WavePuzzle again(level, 7);
  std::set<std::string> seen;
  for (int k = 0; k < 200; ++k) {
    ASSERT_TRUE(SameWave(game.target(), again.target()));
    const PuzzleWave before = game.target();
    game.ShowAnswer();  // nothing before a check
    EXPECT_FALSE(game.answerShown());
    // The untouched attempt is wrong, so this check returns hints, and only then does ShowAnswer
    // work. It fills in the solution but leaves the target in place; the next Check finds no hints
    // and draws a new target.
    EXPECT_FALSE(game.Check().empty());
    ASSERT_TRUE(game.ShowAnswer());
    EXPECT_TRUE(game.Check().empty());
    EXPECT_FALSE(SameWave(game.target(), before)) << "target " << k;
    again.Check();
    again.ShowAnswer();
    again.Check();
    std::string key;
    // Only amplitudes go into the key, so targets that differ in phase alone count as one.
    for (int n = 1; n <= kPuzzleOrders; ++n) key += std::to_string(game.target()[n].amplitude) + ",";
    seen.insert(key);
  }
  // Level 1 has 5 orders times 9 amplitudes; the others many more.
  EXPECT_GE(seen.size(), level == 1 ? 30u : 100u);
  // Another seed, other targets.
  EXPECT_FALSE(SameWave(WavePuzzle(level, 7).target(), WavePuzzle(level, 8).target()) &&
               SameWave(WavePuzzle(level, 9).target(), WavePuzzle(level, 10).target()));
}

// The end of Range is exclusive, hence the + 1 to include the last level.
INSTANTIATE_TEST_SUITE_P(EveryLevel, PuzzleLevels, ::testing::Range(1, kPuzzleLevels + 1), LevelName);

// One harmonic's target and attempt with the hint they should give; nullopt means that the two
// count as equal.
struct HintCase {
  const char* name;
  PuzzleHarmonic target;
  PuzzleHarmonic attempt;
  std::optional<HintKind> hint;
};

class PuzzleHints : public ::testing::TestWithParam<HintCase> {};

TEST_P(PuzzleHints, TellWhatIsWrongWithTheHarmonic) {
  const HintCase& c = GetParam();
  PuzzleWave target{}, attempt{};
  // The other orders stay silent in both waves, so a wrong harmonic 4 must give exactly one hint.
  target[4] = c.target;
  attempt[4] = c.attempt;
  const std::vector<PuzzleHint> hints = CheckAttempt(target, attempt);
  if (!c.hint) {
    EXPECT_TRUE(hints.empty());
  } else {
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0], (PuzzleHint{4, *c.hint}));
  }
}

// A negative amplitude equals a positive one turned by 180 degrees: -40 at 0 matches 40 at 180. In
// StrengthBeforePhase, -60 at 0 is 60 at 180 against 40 at 90; both parts are wrong, but only the
// strength is reported. When both amplitudes are 0, the phase is ignored.
INSTANTIATE_TEST_SUITE_P(
    OneHarmonic, PuzzleHints,
    ::testing::Values(HintCase{"Equal", {40, 0}, {40, 0}, std::nullopt},
                      HintCase{"Missing", {40, 0}, {0, 0}, HintKind::TooWeak},
                      HintCase{"Weaker", {40, 0}, {30, 0}, HintKind::TooWeak},
                      HintCase{"Stronger", {40, 0}, {50, 0}, HintKind::TooStrong},
                      HintCase{"NegativeIsHalfATurn", {40, 180}, {-40, 0}, std::nullopt},
                      HintCase{"SignWrong", {40, 180}, {40, 0}, HintKind::WrongPhase},
                      HintCase{"QuarterTurnWrong", {40, 90}, {40, 270}, HintKind::WrongPhase},
                      HintCase{"StrengthBeforePhase", {40, 90}, {-60, 0}, HintKind::TooStrong},
                      HintCase{"NotWanted", {0, 0}, {-10, 90}, HintKind::NotInTarget},
                      HintCase{"BothSilent", {0, 0}, {0, 270}, std::nullopt}),
    [](const ::testing::TestParamInfo<HintCase>& param) { return std::string(param.param.name); });

TEST(PuzzleHintOrder, OneLinePerWrongHarmonicInIncreasingOrder) {
  PuzzleWave target{}, attempt{};
  target[1] = {50, 0};
  target[3] = {20, 180};
  target[7] = {30, 0};
  // Harmonic 1 matches its target and so must not appear among the hints.
  attempt[1] = {50, 0};
  attempt[2] = {10, 0};
  attempt[3] = {20, 0};
  attempt[9] = {100, 0};
  EXPECT_EQ(CheckAttempt(target, attempt),
            (std::vector<PuzzleHint>{{2, HintKind::NotInTarget}, {3, HintKind::WrongPhase},
                                     {7, HintKind::TooWeak}, {9, HintKind::NotInTarget}}));
}

// Following the hints alone solves every target: each hint names a key that brings the
// harmonic one step closer.
TEST(PuzzleHintsLeadToTheTarget, EveryLevelIsSolvedByFollowingTheHints) {
  for (int level = 1; level <= kPuzzleLevels; ++level) {
    for (std::uint64_t seed = 0; seed < 40; ++seed) {
      WavePuzzle game(level, seed);
      const int solvedBefore = game.solvedCount();
      int checks = 0;
      for (;;) {
        const std::vector<PuzzleHint> hints = game.Check();
        ++checks;
        if (hints.empty()) break;
        // Stops a hint that leads the wrong way from looping forever.
        ASSERT_LT(checks, 100) << "level " << level << " seed " << seed;
        for (const PuzzleHint& hint : hints) {
          switch (hint.kind) {
            case HintKind::TooWeak: game.RaiseAmplitude(hint.order); break;
            case HintKind::TooStrong: game.LowerAmplitude(hint.order); break;
            // Turning in one direction is enough, because phases wrap round at 360 degrees and
            // every reachable phase comes up in time.
            case HintKind::WrongPhase: game.TurnPhase(hint.order, 1); break;
            case HintKind::NotInTarget: game.SetAmplitude(hint.order, 0); break;
          }
        }
      }
      EXPECT_EQ(game.solvedCount(), solvedBefore + 1);
      EXPECT_GT(game.score(), 0);
    }
  }
}

TEST(PuzzleScore, FewerChecksScoreMoreAndTheAnswerScoresNothing) {
  WavePuzzle game(3, 5);
  // Level 3 starts at 30 points. The first check is free and the second costs 6.
  EXPECT_EQ(game.PointsNow(), 30);
  game.Check();
  EXPECT_EQ(game.PointsNow(), 30);
  game.Check();
  EXPECT_EQ(game.PointsNow(), 24);
  for (int k = 0; k < 10; ++k) game.Check();
  // Twelve checks would take the points below zero, but they stop at 3.
  EXPECT_EQ(game.PointsNow(), 3);
  game.ShowAnswer();
  EXPECT_EQ(game.PointsNow(), 0);
  EXPECT_TRUE(game.Check().empty());
  EXPECT_EQ(game.score(), 0);
  // A target solved by showing the answer still counts as solved, though it adds no points.
  EXPECT_EQ(game.solvedCount(), 1);
}

TEST(PuzzleEditing, KeysStayWithinTheLimitsAndTheLevel) {
  WavePuzzle game(1, 3);
  // More presses than needed: 15 up from 0 must stop at 100, and 25 down from there at -100.
  for (int k = 0; k < 15; ++k) game.RaiseAmplitude(2);
  EXPECT_EQ(game.attempt()[2].amplitude, 100);
  for (int k = 0; k < 25; ++k) game.LowerAmplitude(2);
  EXPECT_EQ(game.attempt()[2].amplitude, -100);
  game.TurnPhase(2, 1);  // level 1 has no phases
  EXPECT_EQ(game.attempt()[2].phaseDegrees, 0);
  // No expectation follows for these orders; the calls only have to return without harm when given
  // no valid harmonic.
  for (int order : {0, 10, -5, 1000}) {
    game.RaiseAmplitude(order);
    game.SetAmplitude(order, 50);
    game.TurnPhase(order, 1);
  }
  // Values round to the nearest ten, halves away from zero, and are then held within 100 either
  // way: 45 gives 50, -45 gives -50 and 1000000 gives 100.
  for (auto [asked, got] : std::initializer_list<std::pair<int, int>>{
           {44, 40}, {45, 50}, {-45, -50}, {-44, -40}, {1000000, 100}, {-1000000, -100}}) {
    game.SetAmplitude(3, asked);
    EXPECT_EQ(game.attempt()[3].amplitude, got) << asked;
  }
  WavePuzzle five(5, 3);
  // Level 5 turns in steps of 90 degrees: five steps make 450, which wraps to 90. Two steps back
  // pass 0 and wrap to 270.
  for (int k = 0; k < 5; ++k) five.TurnPhase(4, 1);
  EXPECT_EQ(five.attempt()[4].phaseDegrees, 90);
  five.TurnPhase(4, -1);
  five.TurnPhase(4, -1);
  EXPECT_EQ(five.attempt()[4].phaseDegrees, 270);
}

TEST(PuzzlePhaseExperiment, KeepsTheAmplitudesAndMovesEveryPhase) {
  for (std::uint64_t seed = 0; seed < 20; ++seed) {
    const WavePuzzle game(5, seed);
    const PuzzleWave scrambled = game.ScrambledPhases();
    for (int n = 1; n <= kPuzzleOrders; ++n) {
      // Normalised puts the target into the form the scrambled wave is compared in, so that sign
      // and phase are not two ways of saying the same thing.
      const PuzzleHarmonic want = Normalised(game.target()[n]);
      EXPECT_EQ(scrambled[n].amplitude, want.amplitude);
      // A silent harmonic has no audible phase, so nothing is asked of it.
      if (want.amplitude != 0) {
        EXPECT_NE(scrambled[n].phaseDegrees, want.phaseDegrees);
      }
    }
    // Asking again must give the same scramble, so the call may not depend on how often it was
    // made.
    EXPECT_TRUE(SameWave(scrambled, game.ScrambledPhases()));
  }
}

}  // namespace
}  // namespace fourierlab
