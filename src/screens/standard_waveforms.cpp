/*
 * Looks up by waveform number the harmonic orders and the bar colours, both held in one table row.
 */
#include "screens/standard_waveforms.h"

#include <array>

namespace fourierlab {
namespace {

struct WaveformSpectrum {
  HarmonicSet set;
  const OrderColours* barColours;
};

// Rows follow the item numbers, starting at kFirstSeriesItem.
constexpr auto kWaveformSpectra = std::to_array<WaveformSpectrum>({
    {HarmonicSet::OddOrders, &kSquareBars},
    {HarmonicSet::AllOrders, &kFlatSawtoothBars},
    {HarmonicSet::AllOrders, &kSteepSawtoothBars},
    {HarmonicSet::OddOrders, &kTriangleBars},
});
static_assert(kWaveformSpectra.size() == kLastSeriesItem - kFirstSeriesItem + 1);

const WaveformSpectrum& SpectrumOf(int item) {
  // Keeps the index inside the table: item 3 reads row 2, while 0 or 5 becomes item 1 and reads
  // row 0.
  if (item < kFirstSeriesItem || item > kLastSeriesItem) item = kFirstSeriesItem;
  return kWaveformSpectra[static_cast<std::size_t>(item - kFirstSeriesItem)];
}

}  // namespace

HarmonicSet WaveformOrders(int item) { return SpectrumOf(item).set; }

const OrderColours& WaveformBarColours(int item) { return *SpectrumOf(item).barColours; }

}  // namespace fourierlab
