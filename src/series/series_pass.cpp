/*
 * Redraws a series screen step by step and polls the key traps between the larger steps. The axes
 * erase and redraw the plots and the spectrum panel, so the curves and bars have to follow them.
 */
#include "series/series_pass.h"

#include "display/display.h"
#include "screens/ideal_curve.h"
#include "screens/topic_geometry.h"
#include "screens/topic_plots.h"
#include "series/series_model.h"
#include "state/program.h"

namespace fourierlab {
namespace {

// An unknown item falls back to the first row, so callers need no null check.
const SeriesItem& ItemOrFirst(int item) {
  const SeriesItem* data = FindSeriesItem(item);
  return data ? *data : *FindSeriesItem(kFirstSeriesItem);
}

}  // namespace

void PlotSeriesCurves(Program& p, int item) {
  const ColourRoles& c = p.colours;
  const SeriesItem& data = ItemOrFirst(item);
  DrawSelectionMarker(p);
  PlotHarmonicCurves(p, data.set, data.curveColours, c.ink14);
}

void DrawSeriesCycle(Program& p, int item) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  d.PollKeyTraps();
  g.FillBox({topic::kMarkerStripLeft, topic::kMarkerStripTop, topic::kMarkerStripRight, topic::kMarkerStripBottom}, c.paper7);
  d.PollKeyTraps();
  DrawSeriesAxes(p);
  d.PollKeyTraps();
  EraseIdealCurveFigures(p);
  PlotSeriesCurves(p, item);
  // Drawn after the single curves and the sum, so that it lies over them.
  if (d.idealCurveShown()) DrawIdealCurveWithFigures(p, item);
  d.PollKeyTraps();
  DrawSpectrumBars(p, item);
}

}  // namespace fourierlab
