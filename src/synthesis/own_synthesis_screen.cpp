// Menu key 5: Fourier synthesis from up to six harmonics that the user types in, then
// picked with Left and Right and changed with Up and Down.
#include "screens/screen_descriptions.h"
#include "screens/topic_loop.h"
#include "state/program.h"
#include "display/font.h"
#include "screens/topic_frame.h"
#include "screens/topic_plots.h"
#include "synthesis/own_synthesis.h"
#include "synthesis/series_terms.h"

namespace fourierlab {
namespace {

// The amplitude column of the series rows on the text grid.
void ChangeTermAmplitudes(Program& p, float delta) {
  // Terms are matched by order, not by table position: if terms 2 and 4 both have order 3, one key
  // press changes both.
  StepSelectedAmplitudes(p, kTermCount, delta, [&p](int k, const SeriesTerm& term) {
    p.painter.SetColours(p.colours.ink15);
    // Term k prints on row 18 + k, so terms 1 to 6 use rows 19 to 24.
    p.painter.MoveCursor(18 + k, 59);
    p.painter.PrintFormatted("####", term.amplitude, false);
  });
}

}  // namespace

void DrawSynthesisPass(Program& p) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  // Key handlers run at these poll points, so a key pressed during the pass can change the terms
  // that the later steps draw.
  d.PollKeyTraps();
  // Clears the strip first, so that a marker left from an earlier selection does not stay beside
  // the new one.
  g.FillBox({447, 220, 635, 240}, c.paper7);
  DrawTermMarker(p, 10, 447, 440);
  d.PollKeyTraps();
  DrawSeriesAxes(p);
  d.PollKeyTraps();
  DrawTermBars(p);
  d.PollKeyTraps();
  DrawSynthesisPlot(p);
}

void RaiseTermAmplitude(Program& p) { ChangeTermAmplitudes(p, 1); }

void LowerTermAmplitude(Program& p) { ChangeTermAmplitudes(p, -1); }

void OwnSynthesisScreen(Program& p) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  p.selectionIndex = 1;
  // Set before the dialogue, which may lower it; the multiplication screen leaves it at 2, which
  // would keep the selection from terms 3 to 6.
  p.termCount = kTermCount;
  OpenTopicScreen(p, 90, p.texts.synthesisTitle);
  DrawSeriesAxes(p);
  RunSynthesisDialogue(p);
  // Has to follow the dialogue, which reads the order of term 1, the term selectionIndex points
  // at.
  p.selectedHarmonic = p.Term(1).order;
  p.selectedLabel = NumberToText(p.selectedHarmonic);
  DrawEditBar(p);
  g.SetColours(c.ink14);
  RunTopicLoop(d, {.keys = TermKeys(p, [&p] { RaiseTermAmplitude(p); }, [&p] { LowerTermAmplitude(p); }),
                   .addHitMap =
                       [&p] {
                         AddEditBarButtons(p.display);
                         AddTermSpectrumArea(p, kSynthesisBars, kTermCount);
                       },
                   .drawPass =
                       [&p] {
                         DrawSynthesisPass(p);
                         p.painter.SetColours(p.colours.ink15);
                       },
                   .describe = [&p] { return DescribeTopic(p, {.title = p.texts.synthesisTitle, .withSelection = false}); }});
}

}  // namespace fourierlab
