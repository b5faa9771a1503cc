#pragma once
// The wave puzzle's rules, apart from any screen: targets drawn from a seeded generator
// for each of five levels, the attempt the learner builds from harmonics 1 to 9, the check
// that says what is wrong with it, and the score.

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace fourierlab {

inline constexpr int kPuzzleOrders = 9;
inline constexpr int kPuzzleLevels = 5;
// Up and Down change an amplitude by this much; every target amplitude is a multiple of
// it, so the keys reach every target exactly.
inline constexpr int kPuzzleAmplitudeStep = 10;
inline constexpr int kPuzzleAmplitudeLimit = 100;

// The generator of the targets. Its own, not the standard library's distributions, so a
// seed gives the same targets in the window, the runner and the browser alike.
class PuzzleRandom {
 public:
  explicit PuzzleRandom(std::uint64_t seed = 0) : state_(seed) {}
  std::uint64_t Next();
  // A whole number from `low` to `high`, both included (low <= high).
  int Between(int low, int high);

 private:
  std::uint64_t state_;
};

// One harmonic: amplitude (signed, whole units of the plots) and phase in degrees, a
// multiple of 90 from 0 to 270. A negative amplitude is the same wave as the positive one
// half a turn later.
struct PuzzleHarmonic {
  int amplitude = 0;
  int phaseDegrees = 0;
  bool operator==(const PuzzleHarmonic&) const = default;
};

// Harmonics 1 to 9 (index 0 unused).
using PuzzleWave = std::array<PuzzleHarmonic, kPuzzleOrders + 1>;

// The same harmonic with a non-negative amplitude and its phase in 0 to 270; an amplitude
// of 0 has phase 0.
PuzzleHarmonic Normalised(PuzzleHarmonic harmonic);
// True when both waves are the same curve.
bool SameWave(const PuzzleWave& a, const PuzzleWave& b);

// What a level offers.
struct PuzzleLevelRules {
  bool targetShown;    // the lower plot shows the target
  bool phaseKeys;      // the phase can be turned (PgUp, PgDn)
  int phaseStepDegrees;  // how far one press turns it
};
// Rules of levels 1 to 5; a level outside is taken as the nearest one.
PuzzleLevelRules RulesOfLevel(int level);
int ClampLevel(int level);

// A new target of `level`: 1 one harmonic of orders 1 to 5; 2 two harmonics; 3 three, some
// half a turn late; 4 the fundamental and one or two low overtones, softer than it, only
// heard; 5 the fundamental and four overtones with quarter-turn phases.
PuzzleWave DrawTarget(int level, PuzzleRandom& random);

// What is wrong with one harmonic of an attempt.
enum class HintKind { TooWeak, TooStrong, WrongPhase, NotInTarget };
struct PuzzleHint {
  int order;
  HintKind kind;
  bool operator==(const PuzzleHint&) const = default;
};
// One hint per harmonic that is off, in increasing order; none when the attempt is the
// target. The amplitude is told before the phase: a harmonic whose amplitude is off gets
// "too weak" or "too strong" whatever its phase.
std::vector<PuzzleHint> CheckAttempt(const PuzzleWave& target, const PuzzleWave& attempt);

// The harmonics of `wave` with their amplitudes and every phase moved by a quarter, a half
// or three quarters of a turn, as `random` draws.
PuzzleWave ScramblePhases(const PuzzleWave& wave, PuzzleRandom& random);

// One game: the level, its seed, the target, the attempt and the score.
class WavePuzzle {
 public:
  WavePuzzle(int level, std::uint64_t seed);

  int level() const { return level_; }
  std::uint64_t seed() const { return seed_; }
  const PuzzleWave& target() const { return target_; }
  const PuzzleWave& attempt() const { return attempt_; }
  int score() const { return score_; }
  int solvedCount() const { return solved_; }
  // True after the first check of the current target: only then may the answer be shown.
  bool checked() const { return checks_ > 0; }
  bool answerShown() const { return answerShown_; }

  // The keys' changes of the attempt, held within the limits; the phase turns only where
  // the level offers it. Orders outside 1 to 9 change nothing.
  void RaiseAmplitude(int order);
  void LowerAmplitude(int order);
  void TurnPhase(int order, int direction);
  // The amplitude that a drag to `amplitude` asks for, rounded to the step.
  void SetAmplitude(int order, int amplitude);

  // RETURN: the hints; when there are none the target is solved, the score grows and the
  // next target of the level takes its place with an empty attempt.
  std::vector<PuzzleHint> Check();
  // Puts the target into the attempt, after a first check only; the target then scores
  // nothing. False when it was not allowed.
  bool ShowAnswer();
  // What solving the current target would add to the score now: 10 points a level, less
  // 2 a level for every check after the first, at least 1 a level; none once the answer
  // has been shown.
  int PointsNow() const;

  // The wave of the phase experiment: the target, or on the level that only lets the
  // target be heard the attempt, so that the experiment gives nothing away.
  const PuzzleWave& ExperimentWave() const { return RulesOfLevel(level_).targetShown ? target_ : attempt_; }
  // The same amplitudes as ExperimentWave with other phases; the same each time for one
  // state of the game.
  PuzzleWave ScrambledPhases() const;

 private:
  void NextTarget();

  int level_;
  std::uint64_t seed_;
  PuzzleRandom random_;
  PuzzleWave target_{};
  PuzzleWave attempt_{};
  int score_ = 0;
  int solved_ = 0;
  int checks_ = 0;
  bool answerShown_ = false;
};

}  // namespace fourierlab
