#include <array>
#include <cstdint>
#include <vector>

#include "state/program.h"
#include "basics/decomposition_screen.h"
#include "display/display.h"
#include "display/listen.h"
#include "screens/harmonic_sampling.h"
#include "screens/topic_geometry.h"

namespace fourierlab {

// Upper plot: the single curves and the sum of all harmonics. Lower plot: the sum of
// the overtones with the share lowerSumFundamental of the fundamental, and the
// fundamental on its own.
void PlotDecompositionCurves(Program& p, DecompositionWaveform waveform) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  const DecompositionData& data = DataOf(waveform);
  // The lower sum, for listening: without its fundamental it still sounds at its pitch.
  std::vector<SignalComponent> lowerSum = {{1, HarmonicValue(waveform, 1, p.lowerSumFundamental, 1.0f), 0}};
  for (int n = 1 + data.orderStep; n <= kHarmonicCount; n += data.orderStep)
    lowerSum.push_back({double(n), HarmonicValue(waveform, n, p.harmonicAmplitude[static_cast<std::size_t>(n)], 1.0f), 0});
  d.SetLowerPlotSignal(std::move(lowerSum));
  std::array<float, kHarmonicCount + 1> value{};
  // Each order's value is its weight (HarmonicValue of a unit sine: the amplitude with its
  // sign, divided by the order on the triangle) times its sine, bit for bit the same; the
  // weights change only when a handler has run at a poll point.
  std::array<float, kHarmonicCount + 1> weight{};
  float lowerWeight = 0;
  std::uint64_t weighedAfter = d.handlerRuns() - 1;
  SweepSampleTimes(p.display, [&](float t, const float* sine) {
    // The model is read once per sample, so a handler that runs between two samples
    // never splits the fundamental of one sample between old and new values.
    if (d.handlerRuns() != weighedAfter) {
      weighedAfter = d.handlerRuns();
      for (int n = 1; n <= kHarmonicCount; ++n) {
        const auto index = static_cast<std::size_t>(n);
        weight[index] = HarmonicValue(waveform, n, p.harmonicAmplitude[index], 1.0f);
      }
      lowerWeight = HarmonicValue(waveform, 1, p.lowerSumFundamental, 1.0f);
    }
    value[1] = weight[1] * sine[1];
    const float lowerFundamental = lowerWeight * sine[1];
    float overtones = 0;
    for (int n = 1 + data.orderStep; n <= kHarmonicCount; n += data.orderStep) {
      const auto index = static_cast<std::size_t>(n);
      value[index] = weight[index] * sine[n];
      overtones += value[index];
    }
    const int column = Painter::PixelColumn(SampleX(t));
    if (column < 0) return;
    for (const SingleCurve& curve : data.singleCurves) {
      g.SetCurvePoint(column, topic::kUpperZeroLine - value[static_cast<std::size_t>(curve.order)], c[curve.colourRole]);
    }
    g.SetCurvePoint(column, topic::kUpperZeroLine - (value[1] + overtones), c.ink14);
    g.SetCurvePoint(column, topic::kLowerZeroLine - (lowerFundamental + overtones), c.ink15);
    g.SetCurvePoint(column, topic::kLowerZeroLine - value[1], c.ink4);
  });
}

}  // namespace fourierlab
