#include "series/series_layout.h"

namespace fourierlab {

void DrawSeriesFrame() {}
void DrawSeriesTitle(int) {}
void DrawSeriesAxes() {}
void DrawSeriesPlots(int) {}
void DrawSpectrumPanel() {}
void DrawEditBar() {}
void DrawSpectrumBars(int) {}
void DrawHarmonicBars(HarmonicSet, const OrderColours&) {}
void DrawSelectionMarker() {}
void PlotSeriesCurves(int) {}
void PlotHarmonicCurves(HarmonicSet, const OrderColours&, int) {}
void DrawSeriesCycle(int) {}

}  // namespace fourierlab
