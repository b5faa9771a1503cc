#include "basics/decomposition_screen.h"

#include "screens/screen_descriptions.h"
#include "screens/topic_loop.h"
#include "state/program.h"
#include "display/display.h"
#include "display/font.h"
#include "screens/pointer_areas.h"
#include "screens/ideal_curve.h"
#include "screens/topic_frame.h"
#include "screens/topic_geometry.h"
#include "screens/topic_plots.h"

namespace fourierlab {

namespace {

// Dragging the fundamental's bar moves the fundamental between the two sums, one unit a
// press: its height is what the upper sum holds. The wheel over the spectrum does the same.
void AddFundamentalArea(Program& p) {
  Display& d = p.display;
  SpectrumArea spectrum;
  AddSpectrumArea(d, spectrum);
  SpectrumArea bar;
  bar.left = topic::kSpectrumLeft;
  bar.right = 466;
  bar.amplitudeTowards = [&p](Point at) {
    return StepTowards(p.harmonicAmplitude[1], topic::BarAmplitudeAtRow(at.y), 1.0f, 0.0f, p.baseAmplitude);
  };
  AddSpectrumArea(d, std::move(bar));
}

}  // namespace

void RunDecompositionScreen(Program& p, DecompositionWaveform waveform) {
  Display& d = p.display;
  const DecompositionData& data = DataOf(waveform);
  p.baseAmplitude = data.baseAmplitude;

  OpenTopicScreen(p, 30, p.texts.decompositionTitles[static_cast<std::size_t>(data.titleIndex)]);
  DrawDecompositionNotes(p);
  // The whole fundamental starts in the upper sum: lowerSumFundamental = 0.
  p.SetAmplitudesReciprocal();
  DrawDecompositionEditBar(p);

  RunTopicLoop(d, {.keys = {{trap::Up, [&p] { DecompositionUp(p); }}, {trap::Down, [&p] { DecompositionDown(p); }}},
                   .addHitMap =
                       [&p] {
                         AddDecompositionEditBarButtons(p.display);
                         AddFundamentalArea(p);
                       },
                   .drawPass = [&] { DrawDecompositionPass(p, waveform); },
                   .leaveKeyInBuffer = true,
                   .describe =
                       [&p, &data] {
                         return DescribeTopic(
                             p, {.title = p.texts.decompositionTitles[static_cast<std::size_t>(data.titleIndex)],
                                 .withSelection = false});
                       },
                   .offersIdealCurve = true});
}

void DrawDecompositionPass(Program& p, DecompositionWaveform waveform) {
  Display& d = p.display;
  // The spectrum geometry is the one the menu set; the selection stays at order 1, and
  // nothing but this pass draws its marker under the spectrum. Each step begins at a
  // poll point, so Up or Down pressed during the pass changes the rest of it.
  d.PollKeyTraps();
  DrawSeriesAxes(p);
  d.PollKeyTraps();
  DrawSelectionMarker(p);
  EraseIdealCurveFigures(p);
  PlotDecompositionCurves(p, waveform);  // polls before every sample
  // The ideal curve stands over the lower sum, which holds the whole waveform only once
  // the whole fundamental has moved in; figures comparing it would measure a part against
  // the whole, so these screens show the curve without them.
  if (d.idealCurveShown()) DrawIdealCurve(p, DataOf(waveform).seriesItem);
  d.PollKeyTraps();
  DrawSpectrumBars(p, DataOf(waveform).seriesItem);
}

}  // namespace fourierlab
