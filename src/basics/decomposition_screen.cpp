#include "basics/decomposition_screen.h"

#include "screens/topic_loop.h"
#include "state/program.h"
#include "display/display.h"
#include "display/font.h"
#include "series/ideal_curve.h"
#include "series/series_layout.h"

namespace fourierlab {

void RunDecompositionScreen(Program& p, DecompositionWaveform waveform) {
  Display& d = p.display;
  const DecompositionData& data = DataOf(waveform);
  d.TrapKey(trap::Up, [&p] { DecompositionUp(p); });
  d.TrapKey(trap::Down, [&p] { DecompositionDown(p); });
  d.EnableKeyTrap(trap::Up);
  d.EnableKeyTrap(trap::Down);
  p.baseAmplitude = data.baseAmplitude;

  OpenTopicScreen(p, 30, p.texts.decompositionTitles[static_cast<std::size_t>(data.titleIndex)]);
  DrawDecompositionNotes(p);
  // The whole fundamental starts in the upper sum: lowerSumFundamental = 0.
  p.SetAmplitudesReciprocal();
  DrawDecompositionEditBar(p);

  RunTopicLoop(d, {.drawPass = [&] { DrawDecompositionPass(p, waveform); },
                   .leaveKeyInBuffer = true,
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
  PlotDecompositionCurves(p, waveform);  // polls before every sample
  if (d.idealCurveShown()) DrawIdealCurveWithFigures(p, DataOf(waveform).seriesItem);
  d.PollKeyTraps();
  DrawSpectrumBars(p, DataOf(waveform).seriesItem);
}

}  // namespace fourierlab
