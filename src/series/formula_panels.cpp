#include "series/formula_panels.h"

#include <cmath>
#include <string>

#include "state/program.h"
#include "display/display.h"
#include "display/font.h"
#include "series/series_model.h"

namespace fourierlab {

namespace {

// Rows 19 to 28 of the textbook series of each item, with the column of each row.
struct FormulaRow {
  int column;
  const char* text;
};
using FormulaRows = std::array<FormulaRow, 10>;

constexpr FormulaRows kSquareRows = {{{58, "=1/1 *Uo * sin 1wt +0°"},
                                      {58, "+1/3 *Uo * sin 3wt +0°"},
                                      {58, "+1/5 *Uo * sin 5wt +0°"},
                                      {58, "+1/7 *Uo * sin 7wt +0°"},
                                      {58, "+1/9 *Uo * sin 9wt +0°"},
                                      {58, "+1/11*Uo * sin11wt +0°"},
                                      {58, "+1/13*Uo * sin13wt +0°"},
                                      {58, "+1/15*Uo * sin15wt +0°"},
                                      {58, "+ usw. alle ungerad-"},
                                      {58, " zahligen Harmonischen"}}};
constexpr FormulaRows kFlatSawtoothRows = {{{59, "=1/1*Uo* sin 1wt+  0°"},
                                            {59, "+1/2*Uo* sin 2wt+180°"},
                                            {59, "+1/3*Uo* sin 3wt+  0°"},
                                            {59, "+1/4*Uo* sin 4wt+180°"},
                                            {59, "+1/5*Uo* sin 5wt+  0°"},
                                            {59, "+1/6*Uo* sin 6wt+180°"},
                                            {59, "+1/7*Uo* sin 7wt+  0°"},
                                            {59, "+1/8*Uo* sin 8wt+180°"},
                                            {58, "+usw.alle Harmonischen"},
                                            {59, "mit wechselnder Phase"}}};
constexpr FormulaRows kSteepSawtoothRows = {{{59, "=1/1*Uo* sin 1wt+  0°"},
                                             {59, "+1/2*Uo* sin 2wt+  0°"},
                                             {59, "+1/3*Uo* sin 3wt+  0°"},
                                             {59, "+1/4*Uo* sin 4wt+  0°"},
                                             {59, "+1/5*Uo* sin 5wt+  0°"},
                                             {59, "+1/6*Uo* sin 6wt+  0°"},
                                             {59, "+1/7*Uo* sin 7wt+  0°"},
                                             {59, "+1/8*Uo* sin 8wt+  0°"},
                                             {58, "+usw.alle Harmonischen"},
                                             {59, " mit gleicher Phase"}}};
constexpr FormulaRows kTriangleRows = {{{59, "=1/1 *Uo*sin 1wt+  0°"},
                                        {59, "+1/9 *Uo*sin 3wt+180°"},
                                        {59, "+1/25*Uo*sin 5wt+  0°"},
                                        {59, "+1/49*Uo*sin 7wt+180°"},
                                        {59, "+1/81*Uo*sin 9wt+  0°"},
                                        {58, "+1/121*Uo*sin11wt+180°"},
                                        {59, "+ usw. alle ungerad- "},
                                        {59, "zahligen Harmonischen"},
                                        {59, "  mit quadratischer "},
                                        {59, "  Amplitudenabnahme  "}}};
constexpr const FormulaRows* kFormulaRows[] = {&kSquareRows, &kFlatSawtoothRows,
                                              &kSteepSawtoothRows, &kTriangleRows};

// " * sin(3wt + " on the odd layout, " * sin( 3wt + " with the order in two places on
// the layout of all orders.
std::string OrderText(int order, HarmonicSet set) {
  std::string digits = std::to_string(order);
  if (set == HarmonicSet::AllOrders && digits.size() < 2) digits.insert(0, " ");
  return " * sin(" + digits + "wt + ";
}

}  // namespace

void DrawSeriesFormula(Program& p, int item) {
  Display& d = p.display;
  if (!FindSeriesItem(item)) return;
  d.PrintAt(17, 58, "Fourier-Reihe dazu:", true);
  d.PrintAt(18, 58, "u(t)=", true);
  const FormulaRows& rows = *kFormulaRows[item - kFirstSeriesItem];
  for (int k = 0; k < static_cast<int>(rows.size()); ++k) {
    d.PrintAt(19 + k, rows[k].column, rows[k].text, true);
  }
}

void FormatAmplitudes(Program& p) {
  for (int n = 1; n <= kHarmonicCount; ++n) {
    p.amplitudeText[n] = FormatNumber("###.#", std::fabs(p.harmonicAmplitude[n]));
  }
}

void FormatAmplitudesFine(Program& p) {
  for (int n = 1; n <= kHarmonicCount; n += 2) {
    p.amplitudeText[n] = FormatNumber("###.##", std::fabs(p.harmonicAmplitude[n]));
  }
}

void DrawLiveFormula(Program& p, int item) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  const SeriesItem* data = FindSeriesItem(item);
  if (!data) return;
  if (data->fineSteps) {
    FormatAmplitudesFine(p);
  } else {
    FormatAmplitudes(p);
  }
  DerivePhases(p);
  for (int n = 1; n <= kHarmonicCount; ++n) p.phaseText[n] = FormatNumber("###", p.harmonicPhase[n]);

  d.FillBox(450, 238, 638, 462, c.paper7);
  d.DrawText(451, 243, c.ink8, kLightFont, 1, "mathematische Funktion dazu:");
  d.DrawText(451, 257, c.ink8, kSmallFont, 1, "u(t) =");
  int y = 267;
  for (int n = 1; n <= kHarmonicCount; n += OrderStep(data->set)) {
    const std::string row = std::string(n == 1 ? "  = " : "  + ") + p.amplitudeText[n] +
                            OrderText(n, data->set) + p.phaseText[n] + "°) +";
    d.DrawText(451, y, c.ink8, kSmallFont, 1, row);
    y += 10;
  }
}

}  // namespace fourierlab
