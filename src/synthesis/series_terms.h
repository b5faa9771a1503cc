#pragma once
// The term table of the synthesis screens: up to six harmonics whose order, phase and
// amplitude the user types, their curves and spectrum bars, and the selection of one of
// them with the cursor keys. The own synthesis uses all six terms, the multiplication
// screen terms 1 and 2.

#include <array>
#include <vector>

#include "app/colour_roles.h"
#include "display/display.h"
#include "display/listen.h"
#include "series/series_model.h"

namespace fourierlab {

// One typed harmonic.
struct SeriesTerm {
  float order = 0;         // as typed: fractional and negative orders too; 0 marks an empty term
  float phaseDegrees = 0;  // as typed; shown once in the series row
  float phaseShift = 0;    // phaseDegrees / order: the shift along the time axis in degrees
                           // of the fundamental; curves, bars and sums use it
  float amplitude = 0;     // peak value in plot pixels
  const int* colourRole = nullptr;  // the term's colour on the own synthesis screen

  int Colour() const { return colourRole ? *colourRole : 0; }
};

inline constexpr int kTermCount = 6;

// Terms 1 to 6; index 0 is not used. The colour roles are those of the own synthesis.
inline std::array<SeriesTerm, kTermCount + 1> seriesTerms = {
    SeriesTerm{},
    SeriesTerm{.colourRole = &ink4},
    SeriesTerm{.colourRole = &ink2},
    SeriesTerm{.colourRole = &ink1},
    SeriesTerm{.colourRole = &ink3},
    SeriesTerm{.colourRole = &ink5},
    SeriesTerm{.colourRole = &ink6},
};

inline SeriesTerm& Term(int k) { return seriesTerms[static_cast<std::size_t>(k)]; }

// The highest term the selection reaches, and the position of the selection in 1 to
// termCount.
inline int termCount = kTermCount;
inline int selectionIndex = 1;
// Text-grid rows of the next input fields of order, phase and amplitude.
inline int orderRow = 18;
inline int phaseRow = 18;
inline int amplitudeRow = 18;
// The order typed last; the phase and amplitude prompts show it.
inline float currentOrder = 0;
// The harmonic just completed, in the colour it is drawn in; the curve plot reads it.
inline SeriesTerm currentHarmonic;

// Empties all six terms (their colour roles stay) and sets the three input rows.
void ClearTerms(int startRow);

// phaseDegrees / order for an order that is not 0. A quotient beyond the range of a
// float is held at the largest float of its sign, so the term table stays finite.
float PhaseShiftOf(float phaseDegrees, float order);

// Sampling of the time axis: t from 0 in single-precision steps while t <= 630.
// 0.2 gives 3150 samples, 0.1 gives 6301.
inline constexpr float kSynthesisStepDegrees = 0.2f;
inline constexpr float kProductStepDegrees = 0.1f;

// Calls step(t) for every sample time, with a poll point before each sample.
template <class Step>
void SweepTimes(float stepDegrees, Step&& step) {
  for (float t = 0; t <= kSampleEndDegrees; t += stepDegrees) {
    PollKeyTraps();
    step(t);
  }
}

enum class CurveShape { Sine, Cosine };

// amplitude · f(2 · PI · order / 360 · (phaseShift + t)) in single precision.
float TermValue(CurveShape shape, const SeriesTerm& term, float t);

// The curve of the terms 1 to `lastTerm` as sine components, for listening to it.
std::vector<SignalComponent> TermComponents(CurveShape shape, int lastTerm);

// The curve of currentHarmonic in the upper window, at 120 - value, one pixel per sample
// of the 0.2 sampling in currentHarmonic's colour. Nothing is erased first.
void PlotHarmonicCurve(CurveShape shape);

// Where a screen puts its spectrum bars: x = barBase + barScale · order.
struct BarGeometry {
  double barBase;
  double barScale;
};
inline constexpr BarGeometry kSynthesisBars = {450, 10};
inline constexpr BarGeometry kProductBars = {455, 5};

// The term's bar from the zero line 120: upward by the amplitude when 0 <= phaseShift <
// 180, downward otherwise.
void DrawTermBar(const SeriesTerm& term, BarGeometry geometry, int colour);

// The cursor-key handlers of both screens. The marker follows the term the index stood at
// before the key, so it lags one press behind the index.
void SelectNextTerm();
void SelectPreviousTerm();

// The up arrow at arrowBase + scale · selectedHarmonic (y 221) and selectedLabel + "H" at
// labelBase + scale · selectedHarmonic (y 231), both to the nearest whole pixel.
void DrawTermMarker(double scale, double arrowBase, double labelBase);

}  // namespace fourierlab
