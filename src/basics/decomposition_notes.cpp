#include <array>

#include "state/program.h"
#include "basics/decomposition_screen.h"
#include "display/display.h"
#include "display/font.h"

namespace fourierlab {
namespace {

struct NoteLine {
  int y;
  const char* text;
};

// Below the spectrum panel and outside the plots, so no pass erases it.
constexpr auto kNotes = std::to_array<NoteLine>({
    {240, "In der oberen Darstellung sind"},
    {252, "alle Harmonischen zur Summen-"},
    {264, "kurve addiert.          "},
    {276, "In der unteren Darstellung be-"},
    {288, "steht die Summenkurve nur aus "},
    {300, "den Oberwellen. Die Grundwelle"},
    {312, "fehlt und ist extra abgebildet."},
    {326, "fachlicher Hinweis: Jede nicht-"},
    {338, "sinusförmige Signalform kann"},
    {350, "man als verzerrte Sinusform be-"},
    {362, "trachten. Der Oberwellenanteil"},
    {374, "stellt den sog. Klirrfaktor dar."},
    {386, "Alle aktiven Signalverarbeitungs-"},
    {398, "stufen wie Verstärker, Misch-"},
    {410, "stufen, Modulatoren, Demodula-"},
    {422, "toren verzerren die Signale. Es"},
    {434, "entstehen unerwünschte weitere"},
    {446, "Oberwellen."},
});

}  // namespace

void DrawDecompositionNotes(Program& p) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  for (const NoteLine& line : kNotes) {
    d.DrawText(453, line.y, c.ink15, kLightFont, 1, line.text);
  }
  // Underlines "fachlicher Hinweis".
  d.DrawLine(452, 337, 555, 337, c.ink15);
}

}  // namespace fourierlab
