#include "basics/decomposition_screen.h"

#include "app/colour_roles.h"
#include "app/program_state.h"
#include "display/display.h"
#include "display/font.h"
#include "series/series_layout.h"

namespace fourierlab {

void RunDecompositionScreen(DecompositionWaveform waveform) {
  const DecompositionData& data = DataOf(waveform);
  TrapKey(trap::Up, DecompositionUp);
  TrapKey(trap::Down, DecompositionDown);
  EnableKeyTrap(trap::Up);
  EnableKeyTrap(trap::Down);
  baseAmplitude = data.baseAmplitude;

  SetColours(ink8, paper7);
  ClearScreen();
  DrawSeriesFrame();
  DrawText(2, 30, ink1, kBoldFont, 1, data.title);
  DrawDecompositionNotes();
  // The whole fundamental starts in the upper sum: lowerSumFundamental = 0.
  SetAmplitudesReciprocal();
  DrawDecompositionEditBar();

  for (;;) {
    DrawDecompositionPass(waveform);
    WaitForKeyPress();
    if (KeyWaiting()) return;
  }
}

void DrawDecompositionPass(DecompositionWaveform waveform) {
  // The spectrum geometry is the one the menu set; the selection stays at order 1, and
  // nothing but this pass draws its marker under the spectrum. Each step begins at a
  // poll point, so Up or Down pressed during the pass changes the rest of it.
  PollKeyTraps();
  DrawSeriesAxes();
  PollKeyTraps();
  DrawSelectionMarker();
  PlotDecompositionCurves(waveform);  // polls before every sample
  PollKeyTraps();
  DrawSpectrumBars(DataOf(waveform).seriesItem);
}

}  // namespace fourierlab
