// The picture of the multiplication screen: its axes and spectrum panel, the two factor
// curves with their product, the spectrum bars and the notes.
#include <cstdint>

#include "app/colour_roles.h"
#include "app/program_state.h"
#include "display/font.h"
#include "series/series_layout.h"
#include "synthesis/multiplication.h"
#include "synthesis/series_terms.h"

namespace fourierlab {
namespace {

constexpr std::uint16_t kDotted = 0xAAAA;

// The product curve and bars are drawn at a twenty-fifth of the voltage scale.
constexpr float kProductCurveDivisor = 25;
constexpr double kProductBarDivisor = 50;

struct PanelLabel {
  int x;
  const char* text;
};
constexpr PanelLabel kOrderLabels[] = {{459, "1.H"}, {478, "5."},  {501, "10."}, {527, "15."},
                                       {549, "20."}, {574, "25."}, {599, "30."}, {624, "35."}};

struct Note {
  int y;
  bool light;  // LightFont in ink14, else SmallFont in ink15
  const char* text;
};
constexpr Note kNotes[] = {
    {340, true, "Erkenntnisse:"},
    {352, true, "Bei der Multiplikation von zwei"},
    {364, true, "Sinuskurven entsteht die Über-"},
    {376, true, "lagerung zweier Sinuskurven aus"},
    {388, true, "der Summe und aus der Differenz"},
    {400, true, "der beiden Harmonischen."},
    {420, false, "Anmerkung:"},
    {430, false, "Die Formel gilt exakt nur für"},
    {440, false, "Phasenwinkel phi1 = phi2 = 0°."},
};

void DrawProductSpectrumPanel() {
  FillBox(453, 17, 638, spectrumBottom, paper7);
  for (int x = 460; x <= 630; x += 5) DrawLine(x, 119, x, 121, ink8);
  for (int x = 480; x <= 630; x += 25) DrawLine(x, 122, x, 124, ink8);
  // At most one grid line per 10 canvas rows, whatever geometry another screen left.
  for (int k = 1; k <= kCanvasHeight / 10; ++k) {
    const float y = spectrumTop + 10.0f * static_cast<float>(k);
    if (!(y <= spectrumBottom - 10.0f)) break;
    DrawLine(461, y, 635, y, ink8, kDotted);
  }
  DrawBox(460, spectrumTop, 635, spectrumBottom, ink8, kDotted);
  DrawLine(460, 120, 635, 120, ink8);
  DrawText(22, 468, ink15, kSmallFont, 1, "Spektrum der Harmonischen");
  DrawText(32, 498, ink15, kSmallFont, 1, "und des Produkts");
  for (const PanelLabel& label : kOrderLabels) {
    DrawText(124, label.x, ink8, kSmallFont, 1, label.text);
  }
}

}  // namespace

void DrawProductAxes() {
  DrawSeriesPlots(452);
  DrawProductSpectrumPanel();
}

void DrawProductCurves() {
  // The terms are read at every sample: a key pressed during the pass changes the rest.
  const int firstColour = ink2, secondColour = ink5, productColour = ink14;
  const auto factors = TermComponents(CurveShape::Cosine, 2);
  if (factors.size() == 2) {
    std::vector<SignalComponent> scaled = {factors[0]};
    scaled[0].amplitude /= kProductCurveDivisor;
    SetLowerPlotProduct(scaled, {factors[1]});
  } else {
    SetLowerPlotSignal({});
  }
  SweepTimes(kProductStepDegrees, [&](float t) {
    const float x = SampleX(t);
    const float c1 = TermValue(CurveShape::Cosine, Term(1), t);
    const float c2 = TermValue(CurveShape::Cosine, Term(2), t);
    SetPixel(x, 120.0f - c1, firstColour);
    SetPixel(x, 120.0f - c2, secondColour);
    SetPixel(x, 340.0f - c1 * c2 / kProductCurveDivisor, productColour);
  });
  DrawText(231, 62, ink14, kBoldFont, 1, "Produktkurve der oben dargestellten Harmonischen");
  DrawText(453, 20, ink1, kSmallFont, 1,
           "Werte der Produktkurve und des Produktspektrums = Spannungsmaßstab * 25");
}

void DrawProductBars() {
  const double height = static_cast<double>(Term(1).amplitude) *
                        static_cast<double>(Term(2).amplitude) / kProductBarDivisor;
  const double freeEnd = 120 - height;
  const double differenceX = kProductBars.barBase + kProductBars.barScale * differenceOrder;
  const double sumX = kProductBars.barBase + kProductBars.barScale * sumOrder;
  DrawLine(differenceX, freeEnd, differenceX, 120, ink1);
  DrawLine(sumX, freeEnd, sumX, 120, ink4);
  if (Term(1).order != 0) DrawTermBar(Term(1), kProductBars, ink2);
  if (Term(2).order != 0) DrawTermBar(Term(2), kProductBars, ink5);
}

void DrawProductNotes() {
  for (const Note& note : kNotes) {
    if (note.light) {
      DrawText(note.y, 453, ink14, kLightFont, 1, note.text);
    } else {
      DrawText(note.y, 453, ink15, kSmallFont, 1, note.text);
    }
  }
}

}  // namespace fourierlab
