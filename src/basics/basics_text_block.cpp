#include <array>

#include "state/program.h"
#include "basics/basics_screen.h"
#include "display/display.h"
#include "display/font.h"

namespace fourierlab {
namespace {

struct TextLine {
  int y;
  int x;
  const char* text;
};

// The trailing blanks belong to the texts as the screen has always shown them.
constexpr auto kTextBlock = std::to_array<TextLine>({
    {211, 451, "Merke: Jedes nichtsinusförmige"},
    {223, 451, "Signal läßt sich auf eine sinus-"},
    {235, 451, "förmige Grundwelle und auf un-"},
    {247, 451, "zählige sinusförmige Oberwellen"},
    {259, 451, "zurückführen.          "},
    {274, 451, "Jede der Sinuskurven ist in der"},
    {286, 451, "Frequenz ein ganzzahliges Viel-"},
    {298, 451, "faches der Grundwelle.        "},
    {310, 451, "Jede der Oberwellen hat eine   "},
    {322, 451, "andere Amplitude und meist eine"},
    {334, 451, "andere Phasenlage.          "},
    {349, 451, "In der NF-Technik bestimmt die"},
    {361, 451, "Grundwelle den Grundton z.B. C1"},
    {373, 451, "Die Summe der Oberwellen bilden"},
    {385, 450, "die Klangfarbe der verschiedenen"},
    {397, 451, "Instrumente oder, ein über-"},
    {409, 451, "steuerter Verstärker verzerrt ein"},
    {421, 451, "Sinussignal in Richtung Rechteck."},
    {433, 451, "Dabei entstehen Oberwellen. Der"},
    {445, 451, "Klirrfaktor des Verstärkers steigt."},
});

}  // namespace

void DrawBasicsTextBlock(Program& p) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  for (const TextLine& line : kTextBlock) {
    d.DrawText(line.x, line.y, c.ink15, kLightFont, 1, line.text);
  }
}

}  // namespace fourierlab
