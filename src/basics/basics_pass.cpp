#include <algorithm>
#include <array>
#include <string>

#include "app/colour_roles.h"
#include "app/program_state.h"
#include "basics/basics_colours.h"
#include "basics/basics_screen.h"
#include "basics/basics_state.h"
#include "display/display.h"
#include "display/font.h"
#include "series/series_editing.h"
#include "series/series_layout.h"

namespace fourierlab {
namespace {

struct Label {
  int x;
  const char* text;
};

void DrawLegend() {
  DrawText(33, 452, ink15, kSmallFont, 1, "1.Harmonische = Grundwelle(GW)");
  DrawText(45, 452, ink15, kSmallFont, 1, "2.Harmonische = 1.Oberwelle(OW)");
}

// Over the bars of the fundamental and of the odd-numbered overtones, orders 1, 2, 4,
// ..., 16; the row under the grid names the odd orders.
void DrawOvertoneLabels() {
  static constexpr std::array<Label, 9> kLabels = {{{453, "GW"},
                                                    {469, "1."},
                                                    {488, "3."},
                                                    {508, "5."},
                                                    {528, "7."},
                                                    {546, "9."},
                                                    {566, "11."},
                                                    {586, "13."},
                                                    {605, "15.OW"}}};
  for (const Label& label : kLabels) DrawText(62, label.x, ink8, kSmallFont, 1, label.text);
}

// Pixels from the first to the last column of `text` drawn with spacing 1.
int DrawnWidth(int fontNumber, const Text& text) {
  const Font* font = FontByNumber(fontNumber);
  if (!font || text.empty()) return 0;
  int width = -1;
  for (char c : text.codes()) width += font->glyphs[static_cast<unsigned char>(c)].width + 1;
  return width;
}

// The arrow under the selected bar, the order as harmonic, and under it the same wave
// named as fundamental or overtone.
void DrawBasicsMarker() {
  const int order = SelectedOrder();
  DrawText(181, 10 * order + 447, ink14, kBoldFont, 1, Text::Code(kArrowUp));
  DrawText(191, 10 * order + 440, ink14, kSmallFont, 1, selectedLabel + ".H");
  if (order == 1) {
    DrawText(201, 10 * order + 443, ink14, kSmallFont, 1, "=GW");
    return;
  }
  // Under the last bars the overtone label would run past the right frame and lose its
  // last letters ("= 16.O" reads like a number), so it moves left just far enough to end
  // inside the panel.
  const Text label("=" + overtoneLabel + ".OW");
  const int rightmostX = kCanvasWidth - 2;
  const int x = std::min(10 * order + 435, rightmostX - DrawnWidth(kSmallFont, label));
  DrawText(201, x, ink14, kSmallFont, 1, label);
}

void DrawCaptions() {
  DrawText(32, 45, ink15, kSmallFont, 1,
           "Dargestellt sind hier die 1. , 2. und 3.Harmonische oder");
  DrawText(42, 45, ink15, kSmallFont, 1,
           "anders ausgedrückt die Grundwelle und die 1. und 2. Oberwelle.");
  DrawText(242, 44, ink14, kSmallFont, 1,
           "Das ist die Summenkurve aus den oben dargestellten Harmonischen.");
}

}  // namespace

void DrawBasicsPass() {
  // Each step begins at a poll point, so a cursor key pressed during the pass changes the
  // rest of it, as on the series screens.
  PollKeyTraps();
  FillBox(453, 171, 638, 208, paper7);  // the order labels and the old marker
  PollKeyTraps();
  DrawSeriesAxes();
  PollKeyTraps();
  DrawLegend();
  DrawOvertoneLabels();
  PollKeyTraps();
  DrawBasicsMarker();
  PlotHarmonicCurves(HarmonicSet::AllOrders, BasicsOrderColours(), ink14);  // polls per sample
  PollKeyTraps();
  DrawHarmonicBars(HarmonicSet::AllOrders, BasicsOrderColours());
  PollKeyTraps();
  if (!introDrawn) DrawCaptions();
}

}  // namespace fourierlab
