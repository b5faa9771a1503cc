#include "basics/basics_screen.h"

#include "screens/screen_descriptions.h"
#include "screens/brand_line.h"
#include "screens/topic_loop.h"
#include "state/program.h"
#include "display/display.h"
#include "display/font.h"
#include "screens/amplitude_editing.h"
#include "screens/topic_frame.h"

namespace fourierlab {
namespace {

// The first three harmonics of a signal; all higher orders start silent.
void LoadBasicsAmplitudes(Program& p) {
  p.harmonicAmplitude[1] = p.baseAmplitude;
  p.harmonicAmplitude[2] = p.baseAmplitude / 2;
  p.harmonicAmplitude[3] = p.baseAmplitude / 3;
  for (int n = 4; n <= kHarmonicCount; ++n) p.harmonicAmplitude[static_cast<std::size_t>(n)] = 0;
}

}  // namespace

void RunBasicsScreen(Program& p) {
  Display& d = p.display;
  // The spectrum grid stands lower than on the series screens to leave room for the
  // legend and the overtone labels above it.
  p.spectrumLabelY = 172;
  p.spectrumTop = 70;
  p.spectrumBottom = 170;
  p.selectionStep = 1;
  p.baseAmplitude = 50;
  p.introDrawn = false;

  OpenTopicScreen(p, 40, p.texts.basicsTitle);
  DrawBasicsTextBlock(p);
  LoadBasicsAmplitudes(p);
  DrawEditBar(p);

  RunTopicLoop(d, {.keys = {{trap::Left, [&p] { BasicsLeft(p); }},
                            {trap::Right, [&p] { BasicsRight(p); }},
                            {trap::Up, [&p] { RaiseAmplitudeFine(p); }},
                            {trap::Down, [&p] { LowerAmplitudeFine(p); }},
                            {trap::F12, [&p] { BrandLinePause(p); }}},
                   .addHitMap =
                       [&p] {
                         AddEditBarButtons(p.display);
                         AddSeriesSpectrumArea(p, true);
                       },
                   .drawPass = [&] { DrawBasicsPass(p); },
                   .drawLivePanel =
                       [&] {
                         p.introDrawn = true;
                         DrawBasicsFormulaPanel(p);
                       },
                   .describe = [&p] { return DescribeTopic(p, {.title = p.texts.basicsTitle}); }});
}

}  // namespace fourierlab
