#include "puzzle/wave_puzzle.h"

#include <algorithm>
#include <cstdlib>

namespace fourierlab {
namespace {

// The phase experiment draws from a generator of its own, so that trying it does not
// change the targets that follow.
constexpr std::uint64_t kExperimentStream = 0x5bd1e995u;

int Wrapped(int degrees) { return ((degrees % 360) + 360) % 360; }

int ClampAmplitude(int amplitude) { return std::clamp(amplitude, -kPuzzleAmplitudeLimit, kPuzzleAmplitudeLimit); }

// `count` different orders from `low` to `high`, drawn one by one.
std::vector<int> DistinctOrders(PuzzleRandom& random, int count, int low, int high) {
  std::vector<int> orders;
  while (static_cast<int>(orders.size()) < count) {
    const int order = random.Between(low, high);
    if (std::find(orders.begin(), orders.end(), order) == orders.end()) orders.push_back(order);
  }
  return orders;
}

int Steps(PuzzleRandom& random, int low, int high) {
  return kPuzzleAmplitudeStep * random.Between(low / kPuzzleAmplitudeStep, high / kPuzzleAmplitudeStep);
}

}  // namespace

std::uint64_t PuzzleRandom::Next() {
  // SplitMix64: small, fast, and the same on every machine.
  std::uint64_t z = (state_ += 0x9e3779b97f4a7c15u);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9u;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebu;
  return z ^ (z >> 31);
}

int PuzzleRandom::Between(int low, int high) {
  if (high <= low) return low;
  const auto span = static_cast<std::uint64_t>(high - low) + 1;
  // The tiny bias of a remainder over 2^64 is far below anything a learner could notice.
  return low + static_cast<int>(Next() % span);
}

PuzzleHarmonic Normalised(PuzzleHarmonic harmonic) {
  if (harmonic.amplitude == 0) return {};
  if (harmonic.amplitude < 0) return {-harmonic.amplitude, Wrapped(harmonic.phaseDegrees + 180)};
  return {harmonic.amplitude, Wrapped(harmonic.phaseDegrees)};
}

bool SameWave(const PuzzleWave& a, const PuzzleWave& b) {
  for (int n = 1; n <= kPuzzleOrders; ++n)
    if (Normalised(a[n]) != Normalised(b[n])) return false;
  return true;
}

int ClampLevel(int level) { return std::clamp(level, 1, kPuzzleLevels); }

PuzzleLevelRules RulesOfLevel(int level) {
  switch (ClampLevel(level)) {
    case 3: return {true, true, 180};
    case 4: return {false, false, 0};
    case 5: return {true, true, 90};
    default: return {true, false, 0};
  }
}

PuzzleWave DrawTarget(int level, PuzzleRandom& random) {
  PuzzleWave wave{};
  switch (ClampLevel(level)) {
    case 1: {
      wave[random.Between(1, 5)].amplitude = Steps(random, 20, 100);
      break;
    }
    case 2: {
      for (int order : DistinctOrders(random, 2, 1, kPuzzleOrders)) wave[order].amplitude = Steps(random, 20, 60);
      break;
    }
    case 3: {
      const std::vector<int> orders = DistinctOrders(random, 3, 1, kPuzzleOrders);
      // One or two of the three are half a turn late, never none or all.
      const int late = random.Between(1, 2);
      for (std::size_t k = 0; k < orders.size(); ++k) {
        wave[orders[k]].amplitude = Steps(random, 20, 40);
        wave[orders[k]].phaseDegrees = static_cast<int>(k) < late ? 180 : 0;
      }
      break;
    }
    case 4: {
      // Heard at 220 Hz: a strong fundamental and softer low overtones (up to 1320 Hz)
      // sound like a mellow instrument, never shrill.
      wave[1].amplitude = Steps(random, 50, 80);
      for (int order : DistinctOrders(random, random.Between(1, 2), 2, 6))
        wave[order].amplitude = Steps(random, 20, 40);
      break;
    }
    default: {
      wave[1].amplitude = Steps(random, 40, 60);
      wave[1].phaseDegrees = 90 * random.Between(0, 3);
      for (int order : DistinctOrders(random, 4, 2, kPuzzleOrders)) {
        // The higher the overtone, the softer: the sum stays pleasant to hear.
        wave[order].amplitude = Steps(random, 10, order <= 5 ? 30 : 20);
        wave[order].phaseDegrees = 90 * random.Between(0, 3);
      }
      break;
    }
  }
  return wave;
}

std::vector<PuzzleHint> CheckAttempt(const PuzzleWave& target, const PuzzleWave& attempt) {
  std::vector<PuzzleHint> hints;
  for (int n = 1; n <= kPuzzleOrders; ++n) {
    const PuzzleHarmonic want = Normalised(target[n]);
    const PuzzleHarmonic have = Normalised(attempt[n]);
    if (want.amplitude == 0) {
      if (have.amplitude != 0) hints.push_back({n, HintKind::NotInTarget});
    } else if (have.amplitude < want.amplitude) {
      hints.push_back({n, HintKind::TooWeak});
    } else if (have.amplitude > want.amplitude) {
      hints.push_back({n, HintKind::TooStrong});
    } else if (have.phaseDegrees != want.phaseDegrees) {
      hints.push_back({n, HintKind::WrongPhase});
    }
  }
  return hints;
}

WavePuzzle::WavePuzzle(int level, std::uint64_t seed)
    : level_(ClampLevel(level)), seed_(seed), random_(seed ^ (static_cast<std::uint64_t>(level_) << 56)) {
  target_ = DrawTarget(level_, random_);
}

void WavePuzzle::NextTarget() {
  PuzzleWave next = DrawTarget(level_, random_);
  // Never the same target twice in a row; every level has many, so this ends at once.
  while (SameWave(next, target_)) next = DrawTarget(level_, random_);
  target_ = next;
  attempt_ = {};
  checks_ = 0;
  answerShown_ = false;
}

void WavePuzzle::RaiseAmplitude(int order) {
  if (order < 1 || order > kPuzzleOrders) return;
  attempt_[order].amplitude = ClampAmplitude(attempt_[order].amplitude + kPuzzleAmplitudeStep);
}

void WavePuzzle::LowerAmplitude(int order) {
  if (order < 1 || order > kPuzzleOrders) return;
  attempt_[order].amplitude = ClampAmplitude(attempt_[order].amplitude - kPuzzleAmplitudeStep);
}

void WavePuzzle::SetAmplitude(int order, int amplitude) {
  if (order < 1 || order > kPuzzleOrders) return;
  const int clamped = ClampAmplitude(amplitude);
  // Round half away from zero to the nearest step.
  const int half = kPuzzleAmplitudeStep / 2;
  const int rounded = (clamped >= 0 ? (clamped + half) : (clamped - half)) / kPuzzleAmplitudeStep * kPuzzleAmplitudeStep;
  attempt_[order].amplitude = ClampAmplitude(rounded);
}

void WavePuzzle::TurnPhase(int order, int direction) {
  const PuzzleLevelRules rules = RulesOfLevel(level_);
  if (!rules.phaseKeys || order < 1 || order > kPuzzleOrders || direction == 0) return;
  attempt_[order].phaseDegrees =
      Wrapped(attempt_[order].phaseDegrees + (direction > 0 ? 1 : -1) * rules.phaseStepDegrees);
}

int WavePuzzle::PointsNow() const {
  if (answerShown_) return 0;
  const int extraChecks = std::max(0, checks_ - 1);
  return level_ * std::max(1, 10 - 2 * extraChecks);
}

std::vector<PuzzleHint> WavePuzzle::Check() {
  ++checks_;
  std::vector<PuzzleHint> hints = CheckAttempt(target_, attempt_);
  if (hints.empty()) {
    score_ += PointsNow();
    ++solved_;
    NextTarget();
  }
  return hints;
}

bool WavePuzzle::ShowAnswer() {
  if (checks_ == 0) return false;
  attempt_ = target_;
  answerShown_ = true;
  return true;
}

PuzzleWave ScramblePhases(const PuzzleWave& wave, PuzzleRandom& random) {
  PuzzleWave scrambled{};
  for (int n = 1; n <= kPuzzleOrders; ++n) {
    const PuzzleHarmonic h = Normalised(wave[n]);
    if (h.amplitude == 0) continue;
    scrambled[n] = {h.amplitude, Wrapped(h.phaseDegrees + 90 * random.Between(1, 3))};
  }
  return scrambled;
}

PuzzleWave WavePuzzle::ScrambledPhases() const {
  PuzzleRandom random(seed_ ^ kExperimentStream ^ (static_cast<std::uint64_t>(solved_) << 32) ^
                      static_cast<std::uint64_t>(checks_));
  return ScramblePhases(ExperimentWave(), random);
}

}  // namespace fourierlab
