// The product formula beside the plots: u(t) = A1·cos(H1·wt) · A2·cos(H2·wt) split into a
// component of the sum order and one of the difference order.
#include <cmath>
#include <string>

#include "state/program.h"
#include "display/font.h"
#include "synthesis/multiplication.h"
#include "synthesis/series_terms.h"

namespace fourierlab {
namespace {

constexpr int kFormulaX = 456;
// The two product rows begin alike: five blanks and "= " or "+ ".
constexpr const char* kSumRowLead = "     = ";
constexpr const char* kDifferenceRowLead = "     + ";

// Where the rows put productText: after the lead, at one pixel of spacing per glyph.
double ProductTextX() {
  return kFormulaX + TextAdvance(SmallFont, Text(kSumRowLead).codes(), 1);
}

void ComputeProductAmplitude(Program& p) {
  p.productAmplitude =
      0.5 * static_cast<double>(p.Term(1).amplitude) * static_cast<double>(p.Term(2).amplitude);
  p.productText = FormatNumber("####", p.productAmplitude);
}

}  // namespace

void DrawProductFormula(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  const float h1 = p.Term(1).order;
  const float h2 = p.Term(2).order;
  g.DrawText({kFormulaX, 290}, SmallFont, c.ink8, p.texts.productFormulaRows[0]);
  // Equal orders have no difference component to name.
  if (h1 < h2) {
    g.DrawText({kFormulaX, 302}, SmallFont, c.ink8, p.texts.productFormulaRows[1]);
  } else if (h2 < h1) {
    g.DrawText({kFormulaX, 302}, SmallFont, c.ink8, p.texts.productFormulaRows[2]);
  }
  ComputeProductAmplitude(p);
  p.sumOrder = static_cast<double>(h1) + static_cast<double>(h2);
  p.differenceOrder = std::fabs(static_cast<double>(h1) - static_cast<double>(h2));
  p.sumText = FormatNumber("##", p.sumOrder);
  p.differenceText = FormatNumber("##", p.differenceOrder);
  g.DrawText({kFormulaX, 314}, SmallFont, c.ink4, kSumRowLead + p.productText + "∙cos(" + p.sumText + "∙wt)");
  g.DrawText({kFormulaX, 326}, SmallFont, c.ink1, kDifferenceRowLead + p.productText + "∙cos(" + p.differenceText + "∙wt)");
}

void UpdateProductAmplitude(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  ComputeProductAmplitude(p);
  // The new amplitude stands exactly where the rows drew the first one, so the rest of
  // each row still reads on from it.
  const double x = ProductTextX();
  g.FillBox({487, 314, 518, 325}, c.paper7);
  g.DrawText({x, 314}, SmallFont, c.ink4, p.productText);
  g.FillBox({487, 326, 518, 337}, c.paper7);
  g.DrawText({x, 326}, SmallFont, c.ink1, p.productText);
}

}  // namespace fourierlab
