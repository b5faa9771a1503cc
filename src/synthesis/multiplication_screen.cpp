// Menu key 6: the product of two typed harmonics, which splits into a component of the
// sum and one of the difference of their orders.
#include <array>

#include "screens/screen_descriptions.h"
#include "screens/brand_line.h"
#include "screens/topic_loop.h"
#include "state/program.h"
#include "display/font.h"
#include "screens/topic_frame.h"
#include "screens/topic_plots.h"
#include "synthesis/multiplication.h"
#include "synthesis/series_terms.h"

namespace fourierlab {
namespace {

// The amplitudes of H1 and H2 in the formula rows.
void ChangeFactorAmplitudes(Program& p, float delta) {
  StepSelectedAmplitudes(p, 2, delta, [&p](int k, const SeriesTerm& term) {
    constexpr std::array<double, 3> kRowY = {0, 266, 278};
    const double y = kRowY[static_cast<std::size_t>(k)];
    p.painter.FillBox({492, y, 512, y + 11}, p.colours.paper7);
    p.painter.DrawText({492, y}, SmallFont, p.colours.ink8, FormatNumber("###", term.amplitude));
  });
}

}  // namespace

void DrawProductPass(Program& p) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  d.PollKeyTraps();
  g.FillBox({447, 220, 635, 240}, c.paper7);
  d.PollKeyTraps();
  DrawProductAxes(p);
  DrawTermMarker(p, 5, 452, 445);
  d.PollKeyTraps();
  DrawProductCurves(p);
  d.PollKeyTraps();
  DrawProductBars(p);
  DrawProductNotes(p);
}

void RaiseFactorAmplitude(Program& p) { ChangeFactorAmplitudes(p, 1); }

void LowerFactorAmplitude(Program& p) { ChangeFactorAmplitudes(p, -1); }

void MultiplicationScreen(Program& p) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  p.selectionIndex = 1;
  p.termCount = 2;
  OpenTopicScreen(p, 110, p.texts.multiplicationTitle);
  DrawProductAxes(p);
  if (!RunProductDialogue(p)) return;
  p.selectedHarmonic = p.Term(1).order;
  p.selectedLabel = NumberToText(p.selectedHarmonic);
  DrawProductFormula(p);
  DrawEditBar(p);
  g.SetColours(c.ink14);
  std::vector<ScreenKey> keys = TermKeys(p, [&p] { RaiseFactorAmplitude(p); }, [&p] { LowerFactorAmplitude(p); });
  // The key that ended an F12 pause is dropped with the keys typed ahead.
  keys.push_back({trap::F12, [&p] { BrandLinePause(p); }});
  RunTopicLoop(d, {.keys = std::move(keys),
                   .addHitMap =
                       [&p] {
                         AddEditBarButtons(p.display);
                         AddTermSpectrumArea(p, kProductBars, 2);
                       },
                   .drawPass =
                       [&] {
                         DrawProductPass(p);
                         g.SetColours(c.ink15);
                       },
                   .drawLivePanel = [&] { UpdateProductAmplitude(p); },
                   .describe =
                       [&p] { return DescribeTopic(p, {.title = p.texts.multiplicationTitle, .withSelection = false}); }});
}

}  // namespace fourierlab
