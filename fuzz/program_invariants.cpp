/*
 * Checks the program's state against fixed ranges and finiteness rules and puts the first breach
 * into words. BrokenInvariant passes values one after another to a local Checker, which keeps a
 * single failure text; once that is set, later checks do nothing. The order of the checks
 * therefore decides which breach is reported. The state is only read.
 */
#include "program_invariants.h"

#include <cmath>
#include <sstream>

#include "basics/decomposition_waveforms.h"
#include "display/display.h"
#include "synthesis/multiplication.h"
#include "state/program.h"
#include "synthesis/series_terms.h"

namespace fourierlab::fuzz {
namespace {

// Both limits are inclusive: a buffer holding exactly 64 keys still passes, 65 fails.
constexpr std::size_t kKeyBufferLimit = 64;
constexpr std::size_t kToneQueueLength = 32;

class Checker {
 public:
  // Records the first failure only; later ones are usually its consequences.
  template <typename T>
  void Finite(const char* name, T value) {
    if (failure_.empty() && !std::isfinite(value)) Fail(name, value, "is not finite");
  }
  template <typename T>
  void Within(const char* name, T value, T low, T high) {
    // Written as a negated "inside" test so that NaN fails too: each comparison with NaN is false,
    // whereas "value < low || value > high" would let it through.
    if (failure_.empty() && !(value >= low && value <= high)) {
      std::ostringstream range;
      range << "is outside " << low << " to " << high;
      Fail(name, value, range.str());
    }
  }
  const std::string& failure() const { return failure_; }

 private:
  template <typename T>
  void Fail(const char* name, T value, const std::string& why) {
    std::ostringstream text;
    // Nine significant digits tell neighbouring floats apart; with the default six, 100.000008
    // would print as 100 and seem to lie within a limit of 100.
    text.precision(9);
    text << name << " = " << value << " " << why;
    failure_ = text.str();
  }
  std::string failure_;
};

// Indexed("seriesTerms", 3, "phaseShift") gives "seriesTerms[3].phaseShift"; without a field the
// text ends at the bracket.
std::string Indexed(const char* name, std::size_t index, const char* field = nullptr) {
  std::string text = std::string(name) + "[" + std::to_string(index) + "]";
  if (field) text += std::string(".") + field;
  return text;
}

}  // namespace

std::string BrokenInvariant(const Program& p) {
  const Display& display = p.display;
  Checker check;
  for (std::size_t n = 1; n <= kHarmonicCount; ++n) {
    check.Within(Indexed("harmonicAmplitude", n).c_str(), p.harmonicAmplitude[n], -kAmplitudeLimit, kAmplitudeLimit);
    check.Finite(Indexed("harmonicPhase", n).c_str(), p.harmonicPhase[n]);
  }
  check.Within("baseAmplitude", p.baseAmplitude, 0.0f, kAmplitudeLimit);
  check.Within("lowerSumFundamental", p.lowerSumFundamental, 0.0f, kAmplitudeLimit);
  // On a decomposition screen the fundamental is split between the two sums.
  if (p.decompositionChoice.size() == 1 && WaveformOfKey(p.decompositionChoice[0])) {
    check.Within("harmonicAmplitude[1] on a decomposition screen", p.harmonicAmplitude[1], 0.0f, p.baseAmplitude);
    check.Within("lowerSumFundamental on a decomposition screen", p.lowerSumFundamental, 0.0f, p.baseAmplitude);
    // Low and high are both zero, so the split must be exact: with a base of 100, parts of 70 and
    // 30 pass, while 70.5 and 30 leave 0.5 and fail.
    check.Within("harmonicAmplitude[1] + lowerSumFundamental - baseAmplitude",
                 p.harmonicAmplitude[1] + p.lowerSumFundamental - p.baseAmplitude, 0.0f, 0.0f);
  }
  check.Finite("selectedHarmonic", p.selectedHarmonic);
  check.Finite("selectionStep", p.selectionStep);
  check.Finite("spectrumLabelY", p.spectrumLabelY);
  check.Finite("spectrumTop", p.spectrumTop);
  check.Finite("spectrumBottom", p.spectrumBottom);

  // Covers the whole table, so entries beyond termCount must be finite as well.
  for (std::size_t k = 1; k <= kTermCount; ++k) {
    const SeriesTerm& term = p.seriesTerms[k];
    check.Finite(Indexed("seriesTerms", k, "order").c_str(), term.order);
    check.Finite(Indexed("seriesTerms", k, "phaseDegrees").c_str(), term.phaseDegrees);
    check.Finite(Indexed("seriesTerms", k, "phaseShift").c_str(), term.phaseShift);
    check.Finite(Indexed("seriesTerms", k, "amplitude").c_str(), term.amplitude);
  }
  check.Within("termCount", p.termCount, 1, kTermCount);
  // Bounded by the table's size, not by termCount: an index of 5 with 3 terms passes.
  check.Within("selectionIndex", p.selectionIndex, 1, kTermCount);
  check.Finite("currentOrder", p.currentOrder);
  check.Finite("productAmplitude", p.productAmplitude);
  check.Finite("sumOrder", p.sumOrder);
  check.Finite("differenceOrder", p.differenceOrder);

  check.Within("text cursor row", display.painter().cursorRow, 1, 30);
  check.Within("text cursor column", display.painter().cursorColumn, 1, 80);
  // The typed zero matches size(); a plain 0 is an int and would make the deduction of T
  // ambiguous.
  check.Within("keys in the keyboard buffer", display.keyBuffer.size(), std::size_t{0}, kKeyBufferLimit);
  check.Within("tones in the queue", display.queuedTones(), std::size_t{0}, kToneQueueLength);
  return check.failure();
}

}  // namespace fourierlab::fuzz
