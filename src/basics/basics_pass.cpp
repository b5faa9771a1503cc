#include <algorithm>
#include <array>
#include <string>

#include "state/program.h"
#include "basics/basics_colours.h"
#include "basics/basics_screen.h"
#include "display/display.h"
#include "display/font.h"
#include "screens/amplitude_editing.h"
#include "screens/topic_plots.h"

namespace fourierlab {
namespace {

struct Label {
  int x;
  const char* text;
};

void DrawLegend(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.DrawText({452, 33}, SmallFont, c.ink15, p.texts.basicsLegend[0]);
  g.DrawText({452, 45}, SmallFont, c.ink15, p.texts.basicsLegend[1]);
}

// Over the bars of the fundamental and of the odd-numbered overtones, orders 1, 2, 4,
// ..., 16; the row under the grid names the odd orders.
void DrawOvertoneLabels(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  const std::string fundamental(p.texts.fundamentalMark);
  const std::string lastOvertone = "15." + std::string(p.texts.overtoneMark);
  const auto labels = std::to_array<Label>({{453, fundamental.c_str()},
                                                    {469, "1."},
                                                    {488, "3."},
                                                    {508, "5."},
                                                    {528, "7."},
                                                    {546, "9."},
                                                    {566, "11."},
                                                    {586, "13."},
                                                    {605, lastOvertone.c_str()}});
  for (const Label& label : labels) g.DrawText({label.x, 62}, SmallFont, c.ink8, label.text);
}

// Pixels from the first to the last column of `text` drawn with spacing 1.
int DrawnWidth(const Font& font, const Text& text) {
  if (text.empty()) return 0;
  return TextAdvance(font, text.codes(), 1) - 1;
}

// The arrow under the selected bar, the order as harmonic, and under it the same wave
// named as fundamental or overtone.
void DrawBasicsMarker(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  const int order = SelectedOrder(p);
  g.DrawText({10 * order + 447, 181}, BoldFont, c.ink14, Text::Code(kArrowUp));
  g.DrawText({10 * order + 440, 191}, SmallFont, c.ink14, p.selectedLabel + ".H");
  if (order == 1) {
    g.DrawText({10 * order + 443, 201}, SmallFont, c.ink14, "=" + std::string(p.texts.fundamentalMark));
    return;
  }
  // Under the last bars the overtone label would run past the right frame and lose its
  // last letters ("= 16.O" reads like a number), so it moves left just far enough to end
  // inside the panel.
  const Text label("=" + p.overtoneLabel + "." + std::string(p.texts.overtoneMark));
  const int rightmostX = kCanvasWidth - 2;
  const int x = std::min(10 * order + 435, rightmostX - DrawnWidth(SmallFont, label));
  g.DrawText({x, 201}, SmallFont, c.ink14, label);
}

void DrawCaptions(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.DrawText({45, 32}, SmallFont, c.ink15, p.texts.basicsCaptions[0]);
  g.DrawText({45, 42}, SmallFont, c.ink15, p.texts.basicsCaptions[1]);
  g.DrawText({44, 242}, SmallFont, c.ink14, p.texts.basicsCaptions[2]);
}

}  // namespace

void DrawBasicsPass(Program& p) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  // Each step begins at a poll point, so a cursor key pressed during the pass changes the
  // rest of it, as on the series screens.
  d.PollKeyTraps();
  g.FillBox({453, 171, 638, 208}, c.paper7);  // the order labels and the old marker
  d.PollKeyTraps();
  DrawSeriesAxes(p);
  d.PollKeyTraps();
  DrawLegend(p);
  DrawOvertoneLabels(p);
  d.PollKeyTraps();
  DrawBasicsMarker(p);
  PlotHarmonicCurves(p, HarmonicSet::AllOrders, BasicsOrderColours(), c.ink14);  // polls per sample
  d.PollKeyTraps();
  DrawHarmonicBars(p, HarmonicSet::AllOrders, BasicsOrderColours());
  d.PollKeyTraps();
  if (!p.introDrawn) DrawCaptions(p);
}

}  // namespace fourierlab
