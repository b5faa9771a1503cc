// The product formula beside the plots: u(t) = A1·cos(H1·wt) · A2·cos(H2·wt) split into a
// component of the sum order and one of the difference order.
#include <cmath>
#include <string>

#include "app/colour_roles.h"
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
  const Font* font = FontByNumber(kSmallFont);
  double x = kFormulaX;
  const Text lead(kSumRowLead);
  for (char c : lead.codes()) x += font->glyphs[static_cast<unsigned char>(c)].width + 1;
  return x;
}

void ComputeProductAmplitude() {
  productAmplitude =
      0.5 * static_cast<double>(Term(1).amplitude) * static_cast<double>(Term(2).amplitude);
  productText = FormatNumber("####", productAmplitude);
}

}  // namespace

void DrawProductFormula() {
  const float h1 = Term(1).order;
  const float h2 = Term(2).order;
  DrawText(290, kFormulaX, ink8, kSmallFont, 1, "     = 0,5∙A1∙A2∙cos(H1+H2)∙wt");
  // Equal orders have no difference component to name.
  if (h1 < h2) {
    DrawText(302, kFormulaX, ink8, kSmallFont, 1, "      +0,5∙A1∙A2∙cos(H2-H1)∙wt");
  } else if (h2 < h1) {
    DrawText(302, kFormulaX, ink8, kSmallFont, 1, "      +0,5∙A1∙A2∙cos(H1-H2)∙wt");
  }
  ComputeProductAmplitude();
  sumOrder = static_cast<double>(h1) + static_cast<double>(h2);
  differenceOrder = std::fabs(static_cast<double>(h1) - static_cast<double>(h2));
  sumText = FormatNumber("##", sumOrder);
  differenceText = FormatNumber("##", differenceOrder);
  DrawText(314, kFormulaX, ink4, kSmallFont, 1,
           kSumRowLead + productText + "∙cos(" + sumText + "∙wt)");
  DrawText(326, kFormulaX, ink1, kSmallFont, 1,
           kDifferenceRowLead + productText + "∙cos(" + differenceText + "∙wt)");
}

void UpdateProductAmplitude() {
  ComputeProductAmplitude();
  // The new amplitude stands exactly where the rows drew the first one, so the rest of
  // each row still reads on from it.
  const double x = ProductTextX();
  FillBox(487, 314, 518, 325, paper7);
  DrawText(314, x, ink4, kSmallFont, 1, productText);
  FillBox(487, 326, 518, 337, paper7);
  DrawText(326, x, ink1, kSmallFont, 1, productText);
}

}  // namespace fourierlab
