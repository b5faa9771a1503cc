/*
 * Turns the typed terms in Program into curve samples, spectrum bars and components for listening.
 * TermValue is the formula behind every curve; TermSinesOf stores its results for amplitude 1 in
 * p.termSines, so a change of amplitude costs only a multiplication. Typed numbers can be extreme,
 * so the quotients and positions made from them are checked against the float range.
 */
#include "synthesis/series_terms.h"

#include <algorithm>

#include <cmath>
#include <limits>

#include "display/number_format.h"
#include "state/program.h"
#include "screens/topic_geometry.h"

namespace fourierlab {

// ReadTerm raises a row before it reads there, so startRow is one above the first input: 18 puts
// term 1 in row 19. termCount and the selection stay as they were.
void ClearTerms(Program& p, int startRow) {
  for (int k = 1; k <= kTermCount; ++k) {
    SeriesTerm& term = p.Term(k);
    term.order = 0;
    term.phaseDegrees = 0;
    term.phaseShift = 0;
    term.amplitude = 0;
  }
  p.orderRow = startRow;
  p.phaseRow = startRow;
  p.amplitudeRow = startRow;
}

float PhaseShiftOf(float phaseDegrees, float order) {
  // A large phase over a tiny order (1e38 / 0.0001) leaves the float range.
  constexpr float kLargest = std::numeric_limits<float>::max();
  const float shift = phaseDegrees / order;
  if (shift > kLargest) return kLargest;
  if (shift < -kLargest) return -kLargest;
  return shift;
}

float TermValue(CurveShape shape, const SeriesTerm& term, float t) {
  // The shift is added before the order multiplies it, which is why PhaseShiftOf divides: order 2
  // with phase 90 has shift 45, and at t = 0 the angle is 2 · 45 = 90 degrees.
  const float angle = 2.0f * PI * term.order / 360.0f * (term.phaseShift + t);
  return term.amplitude * (shape == CurveShape::Sine ? std::sin(angle) : std::cos(angle));
}

const TermSines& TermSinesOf(Program& p, int k, CurveShape shape, float stepDegrees) {
  TermSines& sines = p.termSines[static_cast<std::size_t>(k)];
  const SeriesTerm& term = p.Term(k);
  if (SinesFit(sines, term, shape, stepDegrees)) return sines;
  // amplitude · f(angle) with amplitude 1 is f(angle) itself, so amplitude · values[i] is
  // TermValue of the term bit for bit.
  SeriesTerm unit = term;
  unit.amplitude = 1;
  sines.values.clear();
  sines.columns.clear();
  // t is summed up in float just as SweepTimes does it, so index i means the same time in both;
  // computing i · stepDegrees could round differently.
  for (float t = 0; t <= kSampleEndDegrees; t += stepDegrees) {
    sines.values.push_back(TermValue(shape, unit, t));
    sines.columns.push_back(Painter::PixelColumn(SampleX(t)));
  }
  sines.shape = static_cast<int>(shape);
  sines.stepDegrees = stepDegrees;
  sines.order = term.order;
  sines.phaseShift = term.phaseShift;
  return sines;
}

std::vector<SignalComponent> TermComponents(Program& p, CurveShape shape, int lastTerm) {
  std::vector<SignalComponent> components;
  for (int k = 1; k <= std::min(lastTerm, kTermCount); ++k) {
    const SeriesTerm& term = p.Term(k);
    if (term.order == 0) continue;
    // The shift along the time axis is order · phaseShift degrees of the term's own sine.
    const double phase = static_cast<double>(term.order) * term.phaseShift + (shape == CurveShape::Cosine ? 90 : 0);
    // The 90 degrees express a cosine as a sine: order 3 with shift 30 gives phase 90 for Sine and
    // 180 for Cosine.
    components.push_back({term.order, term.amplitude, phase});
  }
  return components;
}

void PlotHarmonicCurve(Program& p, CurveShape shape) {
  Painter& g = p.painter;
  // A copy, because a key handler run at a poll point could change currentHarmonic in the middle
  // of the curve.
  const SeriesTerm harmonic = p.currentHarmonic;
  const Colour colour = harmonic.Colour(p.colours);
  SweepTimes(p.display, kSynthesisStepDegrees, [&](float t) {
    g.SetPixel({SampleX(t), topic::kUpperZeroLine - TermValue(shape, harmonic, t)}, colour);
  });
}

float SinglePrecisionPosition(float base, float scale, double value) {
  constexpr float kLargest = std::numeric_limits<float>::max();
  // Tested before the cast, since converting a double beyond the float range is undefined.
  if (value > kLargest) return std::numeric_limits<float>::infinity();
  if (value < -kLargest) return -std::numeric_limits<float>::infinity();
  const float product = scale * static_cast<float>(value);
  return base + product;
}

void DrawTermBar(Program& p, const SeriesTerm& term, BarGeometry geometry, Colour colour) {
  Painter& g = p.painter;
  const float x = SinglePrecisionPosition(geometry.barBase, geometry.barScale, term.order);
  const bool upward = term.phaseShift >= 0 && term.phaseShift < 180;
  // A negative amplitude turns the bar round: -30 on an upward term ends 30 pixels below the zero
  // line.
  const float freeEnd = upward ? topic::kUpperZeroLine - term.amplitude : topic::kUpperZeroLine + term.amplitude;
  g.DrawBar({x, freeEnd}, topic::kSpectrumZeroY, colour);
}

std::string OrderForPrompt(double order, const std::function<bool(const std::string&)>& fits) {
  std::string text = FormatFree(order);
  // From 1e7 on, the text is returned even if it does not fit.
  if (fits(text) || !std::isfinite(order) || std::fabs(order) >= 1e7) return text;
  // If not even 0 decimals fit, the whole number is returned all the same.
  for (int decimals = 6; decimals >= 0; --decimals) {
    const double scale = std::pow(10.0, decimals);
    text = FormatFree(std::nearbyint(order * scale) / scale);
    if (fits(text)) break;
  }
  return text;
}

}  // namespace fourierlab
