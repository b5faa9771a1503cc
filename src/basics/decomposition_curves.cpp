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
  // Each order's value is its weight (HarmonicValue of a unit sine: the amplitude with its
  // sign, divided by the order on the triangle) times its sine, bit for bit the same; the
  // weights, like everything else the curves read of the model, change only when a
  // handler has run at a poll point, so they are read at the start and after each one.
  // The model is read between two samples only, so a handler never splits the
  // fundamental of one sample between old and new values.
  std::array<float, kHarmonicCount + 1> weight{};
  float lowerWeight = 0;
  // The points of a sample: the single curves, the upper sum (ink 14), the lower sum
  // (ink 15) and the fundamental (ink 4).
  const int singles = static_cast<int>(data.singleCurves.size());
  const int curves = singles + 3;
  std::array<Colour, kHarmonicCount + 3> colours{};
  const SampleSines& sines = SampleSines::Get();
  const Painter::CurvePoints points = g.curvePoints();
  alignas(32) BlockRows<kHarmonicCount + 1> value{};
  alignas(32) BlockRows<kHarmonicCount + 3> rows;
  SweepSampleBlocks(
      d,
      [&] {
        for (int n = 1; n <= kHarmonicCount; ++n) {
          const auto index = static_cast<std::size_t>(n);
          weight[index] = HarmonicValue(waveform, n, p.harmonicAmplitude[index], 1.0f);
        }
        lowerWeight = HarmonicValue(waveform, 1, p.lowerSumFundamental, 1.0f);
        for (int k = 0; k < singles; ++k) colours[k] = c[data.singleCurves[static_cast<std::size_t>(k)].colourRole];
        colours[singles] = c.ink14;
        colours[singles + 1] = c.ink15;
        colours[singles + 2] = c.ink4;
      },
      [&](int i, int count) {
        // The samples of the block side by side; the overtones add up in increasing order.
        alignas(32) std::array<float, kSeriesBlock> overtones{};
        for (int n = 1 + data.orderStep; n <= kHarmonicCount; n += data.orderStep) {
          const float* sine = sines.Order(n) + i;
          const float w = weight[static_cast<std::size_t>(n)];
          std::array<float, kSeriesBlock>& v = value[static_cast<std::size_t>(n)];
          for (int j = 0; j < kSeriesBlock; ++j) {
            v[j] = w * sine[j];
            overtones[j] += v[j];
          }
        }
        const float* fundamentalSine = sines.Order(1) + i;
        for (int j = 0; j < kSeriesBlock; ++j) {
          const float fundamental = weight[1] * fundamentalSine[j];
          const float lowerFundamental = lowerWeight * fundamentalSine[j];
          value[1][j] = fundamental;
          rows[singles][j] = topic::kUpperZeroLine - (fundamental + overtones[j]);
          rows[singles + 1][j] = topic::kLowerZeroLine - (lowerFundamental + overtones[j]);
          rows[singles + 2][j] = topic::kLowerZeroLine - fundamental;
        }
        for (int k = 0; k < singles; ++k) {
          const std::array<float, kSeriesBlock>& v =
              value[static_cast<std::size_t>(data.singleCurves[static_cast<std::size_t>(k)].order)];
          for (int j = 0; j < kSeriesBlock; ++j) rows[k][j] = topic::kUpperZeroLine - v[j];
        }
        SetBlockPoints(points, sines.Columns() + i, count, rows, colours.data(), curves);
      });
}

}  // namespace fourierlab
