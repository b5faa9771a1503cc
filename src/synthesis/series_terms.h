#pragma once
// The term table of the synthesis screens: up to six harmonics whose order, phase and
// amplitude the user types, their curves and spectrum bars, and the selection of one of
// them with the cursor keys. The own synthesis uses all six terms, the multiplication
// screen terms 1 and 2.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "state/program.h"
#include "display/display.h"
#include "display/listen.h"
#include "screens/harmonic_sampling.h"
#include "screens/topic_loop.h"
#include "synthesis/synthesis_geometry.h"

namespace fourierlab {

// Empties all six terms (their colour roles stay) and sets the three input rows.
void ClearTerms(Program& p, int startRow);

// phaseDegrees / order for an order that is not 0. A quotient beyond the range of a
// float is held at the largest float of its sign, so the term table stays finite.
float PhaseShiftOf(float phaseDegrees, float order);

// The typed order as a prompt names it, in the free format: rounded to fewer decimals
// until `fits` accepts it, so that a long order keeps its prompt inside its place.
std::string OrderForPrompt(double order, const std::function<bool(const std::string&)>& fits);

// Sampling of the time axis: t from 0 in single-precision steps while t <= 630.
// 0.2 gives 3150 samples, 0.1 gives 6301.
inline constexpr float kSynthesisStepDegrees = 0.2f;
inline constexpr float kProductStepDegrees = 0.1f;

// Calls step(t), or step(t, i) with the number i of the sample from 0, for every sample
// time, with a poll point before each sample.
template <class Step>
void SweepTimes(Display& d, float stepDegrees, Step&& step) {
  int i = 0;
  for (float t = 0; t <= kSampleEndDegrees; t += stepDegrees, ++i) {
    d.PollKeyTraps();
    if constexpr (std::is_invocable_v<Step, float, int>) {
      step(t, i);
    } else {
      step(t);
    }
  }
}

enum class CurveShape { Sine, Cosine };

// amplitude · f(2 · PI · order / 360 · (phaseShift + t)) in single precision.
float TermValue(CurveShape shape, const SeriesTerm& term, float t);

// The bits of a float, for comparing two bit for bit.
inline std::uint32_t FloatBits(float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// True when `sines` are the unit curve of `term` in `shape` over the sampling of
// `stepDegrees` (order and phase shift compared bit for bit).
inline bool SinesFit(const TermSines& sines, const SeriesTerm& term, CurveShape shape,
                     float stepDegrees) {
  return !sines.values.empty() && sines.shape == static_cast<int>(shape) &&
         sines.stepDegrees == stepDegrees &&
         FloatBits(sines.order) == FloatBits(term.order) &&
         FloatBits(sines.phaseShift) == FloatBits(term.phaseShift);
}

// The unit curve of term k over the sampling of `stepDegrees`: TermValue of the term with
// amplitude 1 at every sample time, worked out again only when the term's order or phase
// shift has changed since the last call.
const TermSines& TermSinesOf(Program& p, int k, CurveShape shape, float stepDegrees);

// TermValue(shape, term, t) at sample number i of the sampling of `stepDegrees`: the
// amplitude times the unit curve where `sines` fit the term, the sine itself otherwise
// (a handler may change a term between two samples). The same float either way.
inline float SampledTermValue(const TermSines& sines, const SeriesTerm& term, CurveShape shape,
                              float stepDegrees, int i, float t) {
  if (SinesFit(sines, term, shape, stepDegrees) && static_cast<std::size_t>(i) < sines.values.size()) {
    return term.amplitude * sines.values[static_cast<std::size_t>(i)];
  }
  return TermValue(shape, term, t);
}

// The curve of the terms 1 to `lastTerm` as sine components, for listening to it.
std::vector<SignalComponent> TermComponents(Program& p, CurveShape shape, int lastTerm);

// The curve of currentHarmonic in the upper window, at 120 - value, one pixel per sample
// of the 0.2 sampling in currentHarmonic's colour. Nothing is erased first.
void PlotHarmonicCurve(Program& p, CurveShape shape);

// base + scale · value in single precision, as the term table is kept, so that a value
// whose product ends in an exact half rounds to the same pixel as the model's arithmetic.
// A value beyond the float range gives an infinite position, which draws nothing.
float SinglePrecisionPosition(float base, float scale, double value);

// The term's bar from the zero line 120: upward by the amplitude when 0 <= phaseShift <
// 180, downward otherwise.
void DrawTermBar(Program& p, const SeriesTerm& term, BarGeometry geometry, Colour colour);

// The cursor-key handlers of both screens. The marker follows the term the index stood at
// before the key, so it lags one press behind the index.
void SelectNextTerm(Program& p);
void SelectPreviousTerm(Program& p);

// Up and Down on the synthesis screens: every term 1 to `lastTerm` whose order is the
// selected one moves by `delta`, so terms of equal order move together. Only the limit in
// the direction of the step applies: a typed amplitude beyond the other limit walks back
// step by step. `show(k, term)` redraws each changed amplitude.
template <class Show>
void StepSelectedAmplitudes(Program& p, int lastTerm, float delta, Show&& show) {
  for (int k = 1; k <= lastTerm; ++k) {
    SeriesTerm& term = p.Term(k);
    if (term.order != p.selectedHarmonic) continue;
    term.amplitude += delta;
    if (delta > 0 && term.amplitude > kAmplitudeLimit) term.amplitude = kAmplitudeLimit;
    if (delta < 0 && term.amplitude < -kAmplitudeLimit) term.amplitude = -kAmplitudeLimit;
    show(k, static_cast<const SeriesTerm&>(term));
  }
}

// The cursor keys of the synthesis screens: Left and Right select a term, Up and Down run
// `raise` and `lower`.
std::vector<ScreenKey> TermKeys(Program& p, std::function<void()> raise, std::function<void()> lower);

// The spectrum as a pointer area for terms 1 to `lastTerm`, their bars placed by
// `geometry`: a tap on a bar presses Left or Right until the marker stands at its term
// (the marker shows the term of the press before, so that takes one press more than the
// index needs); dragging sets the selected amplitude, one unit a press.
void AddTermSpectrumArea(Program& p, BarGeometry geometry, int lastTerm);

// The up arrow at arrowBase + scale · selectedHarmonic (y 221) and selectedLabel + "H" at
// labelBase + scale · selectedHarmonic (y 231), both in single precision and to the
// nearest whole pixel.
void DrawTermMarker(Program& p, float scale, float arrowBase, float labelBase);

}  // namespace fourierlab
