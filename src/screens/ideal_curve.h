#pragma once
// The ideal curves: the waveforms that the four series converge to when all their
// harmonics, not only the first 17, are added. Alt+I draws them over the lower plot of
// the series and decomposition screens, so the sum can be seen approaching its waveform,
// and its overshoot at the jumps staying (the Gibbs phenomenon).

#include <string>
#include <vector>

#include "display/listen.h"
#include "state/catalogue.h"

namespace fourierlab {

struct Program;

// The upward value at time t (degrees of the fundamental) of the waveform of series
// item 1 square, 2 flat sawtooth, 3 steep sawtooth, 4 triangle, for Uo = 1: the infinite
// sum of the item's series. At a jump it is the middle of the jump, where the series
// converges to; another item number gives 0.
double IdealCurveValue(int item, double tDegrees);

// The ideal curve of `item` with Uo = baseAmplitude over the lower plot: one point in
// the role idealCurve at (t / 1.5 + 20, 340 - Uo · value) for every sample time of the
// pass, with a poll point before each. Unlike the sum's points it keeps to the rows 17 to
// 462 that every pass erases, so switching it off leaves nothing in the bands.
void DrawIdealCurve(Program& p, int item);

// How far a sum of sines is from the ideal curve of `item` with Uo = `uo`, over one period
// of the fundamental: the root mean square of the difference in % of Uo, and the largest
// overshoot beyond the ideal curve's highest or lowest value in % of its jump (its
// height from lowest to highest value; the triangle has no jump and takes that height).
struct IdealCurveFigures {
  double rmsDeviationPercent;
  double overshootPercent;
};
IdealCurveFigures CompareWithIdeal(int item, double uo, const std::vector<SignalComponent>& sum);

// The figures as the line beside the picture, in the words of `texts`:
// "Idealkurve: Abweichung 4.3 % von Uo (Effektivwert), Überschwingen 8.9 % des Sprungs".
std::string IdealCurveCaption(const Catalogue& texts, const IdealCurveFigures& figures);

// The same figures in the short words of the bottom band: "Abw. 4.3 %  Übersch. 8.9 %";
// figures of 100 and more without their decimal.
std::string IdealCurveBandLine(const Catalogue& texts, const IdealCurveFigures& figures);

// Draws the ideal curve of `item` and shows the figures of the lower plot's sum in the
// bottom band between x 331 and 485 and beside the picture: what a pass does, after its
// curves, while Alt+I is on.
void DrawIdealCurveWithFigures(Program& p, int item);
// Erases the band's cell of the figures while they stand there or are about to be drawn
// again; a pass calls it before its curves, which may reach into the band.
void EraseIdealCurveFigures(Program& p);

}  // namespace fourierlab
