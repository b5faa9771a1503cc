/*
 * Fills the formula area of a series screen in one of two ways. The textbook panel prints fixed
 * catalogue rows on the text grid, each at a column of its own; the live panel first turns the
 * amplitudes and phases held in Program into texts, then draws one row per order of the item's
 * harmonic set. Both draw nothing for an item that FindSeriesItem does not know.
 */
#include "series/formula_panels.h"

#include <cmath>
#include <string>
#include <string_view>

#include "state/program.h"
#include "display/display.h"
#include "display/font.h"
#include "screens/amplitude_texts.h"
#include "series/series_model.h"

namespace fourierlab {

namespace {

// The columns of rows 19 to 28 of the textbook series of each item; the rows' texts are
// in the catalogue.
using FormulaColumns = std::array<int, 10>;
constexpr FormulaColumns kSquareColumns = {58, 58, 58, 58, 58, 58, 58, 58, 58, 58};
// Entry k belongs to text row 19 + k, so the single 58 starts row 27 one column further left; in
// the triangle's table it is row 24.
constexpr FormulaColumns kSawtoothColumns = {59, 59, 59, 59, 59, 59, 59, 59, 58, 59};
constexpr FormulaColumns kTriangleColumns = {59, 59, 59, 59, 59, 58, 59, 59, 59, 59};
using FormulaTexts = std::array<std::string_view, 10>;

// " * sin(3wt + " on the odd layout, " * sin( 3wt + " with the order in two places on
// the layout of all orders.
std::string OrderText(int order, HarmonicSet set) {
  std::string digits = std::to_string(order);
  if (set == HarmonicSet::AllOrders && digits.size() < 2) digits.insert(0, " ");
  return " * sin(" + digits + "wt + ";
}

}  // namespace

void DrawSeriesFormula(Program& p, int item) {
  Painter& g = p.painter;
  // An unknown item must leave here, before it is used as an index into the four-entry tables
  // below.
  if (!FindSeriesItem(item)) return;
  g.PrintAt(17, 58, p.texts.seriesCaption, true);
  g.PrintAt(18, 58, "u(t)=", true);
  const Catalogue& t = p.texts;
  const std::array<const FormulaTexts*, 4> texts = {&t.squareSeries, &t.flatSawtoothSeries,
                                                     &t.steepSawtoothSeries, &t.triangleSeries};
  constexpr std::array<const FormulaColumns*, 4> kColumns = {&kSquareColumns, &kSawtoothColumns,
                                                             &kSawtoothColumns, &kTriangleColumns};
  // The first item takes entry 0, so both tables must list the series in the order of the item
  // numbers.
  const auto index = static_cast<std::size_t>(item - kFirstSeriesItem);
  const FormulaTexts& rows = *texts[index];
  const FormulaColumns& columns = *kColumns[index];
  for (std::size_t k = 0; k < rows.size(); ++k) {
    g.PrintAt(19 + static_cast<int>(k), columns[k], rows[k], true);
  }
}

void DrawLiveFormula(Program& p, int item) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  const SeriesItem* data = FindSeriesItem(item);
  if (!data) return;
  if (data->fineSteps) {
    FormatAmplitudesFine(p);
  } else {
    FormatAmplitudes(p);
  }
  // The phases are derived before the loop turns them into texts, and both come before the
  // drawing, which reads only the texts.
  DerivePhases(p);
  for (int n = 1; n <= kHarmonicCount; ++n) p.phaseText[n] = FormatNumber("###", p.harmonicPhase[n]);

  // Clears the whole panel, so that nothing of the previous values shows between the new
  // characters.
  g.FillBox({450, 238, 638, 462}, c.paper7);
  g.DrawText({451, 243}, LightFont, c.ink8, p.texts.functionCaption);
  g.DrawText({451, 257}, SmallFont, c.ink8, "u(t) =");
  int y = 267;
  // The height follows the rows drawn, not the order: with orders 1, 3, 5 the third row stands at
  // y = 287.
  for (int n = 1; n <= kHarmonicCount; n += OrderStep(data->set)) {
    const std::string row = std::string(n == 1 ? "  = " : "  + ") + p.amplitudeText[n] +
                            OrderText(n, data->set) + p.phaseText[n] + "°) +";
    g.DrawText({451, y}, SmallFont, c.ink8, row);
    y += 10;
  }
}

}  // namespace fourierlab
