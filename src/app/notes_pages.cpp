#include <array>

#include "state/program.h"
#include "app/screens.h"
#include "display/display.h"
#include "display/font.h"

namespace fourierlab {
namespace {

struct NotesLine {
  int y;
  int x;
  ColourRole role;  // read when the page is drawn, so the page follows the scheme
  const char* text;
};

// What the program does, in LightFont at x 5. The 95 blanks at y 409 keep the page's
// line pattern although they draw nothing.
const auto kProgramNotes = std::to_array<NotesLine>({
    {343, 5, &ColourRoles::ink15, "* Das Programm addiert Sinusspannungen verschiedener Frequenzen, Amplituden und Phasenlagen und stellt"},
    {354, 5, &ColourRoles::ink15, "  die jeweilige Summenspannung dar. Nach dem franz. Mathematiker nennt man das Fourier-Synthese. "},
    {365, 5, &ColourRoles::ink15, "* Das Programm addiert und multipliziert auch individuell eingegebene Harmonische.               "},
    {376, 5, &ColourRoles::ink15, "* Das Programm ist interaktiv, d.h. die Kurven lassen sich auch nach dem Ablauf noch verändern."},
    {387, 5, &ColourRoles::ink15, "* Schließlich wird noch die Aufspaltung der wichtigsten Signalarten in Grundwelle und Oberwellen gezeigt"},
    {398, 5, &ColourRoles::ink15, "  Sie können natürlich wieder voll interaktiv damit spielerisch umgehen.                                "},
    {409, 5, &ColourRoles::ink15, "                                                                                               "},
    {420, 5, &ColourRoles::ink15, "* fourierlab ist ein interaktives Lehrprogramm zur Fourier-Synthese mit Tastaturbedienung."},
    {431, 5, &ColourRoles::ink15, "* Es ist freie Software unter der MIT-Lizenz; der Lizenztext steht in der Datei LICENSE."},
    {441, 5, &ColourRoles::ink15, "* Die Datei README erklärt, wie man das Programm baut, startet und bedient."},
    {452, 5, &ColourRoles::ink14, "Hinweis: Die Software wird so überlassen, wie sie ist, und ohne Gewähr."},
});

// How to make and print screen copies, in SmallFont: the keys at x 338 and what each does
// at x 433 stand beside step 2.
const auto kPrintingNotes = std::to_array<NotesLine>({
    {343, 5, &ColourRoles::ink15, "Die Auflösung des Programms ist VGA (640*480Pixel).  Ausdrucken einer Bildschirmseite: Für den Druck zuerst ein weißes"},
    {353, 5, &ColourRoles::ink15, "Farbschema wählen: im Menü Taste 'f', dann 'c' (farbig) oder 's' (schwarzweiß). Die Seiten werden als Bilder gespeichert,"},
    {363, 5, &ColourRoles::ink15, "die jedes Grafikprogramm öffnet.   Dann mit dem Grafikprogramm bearbeiten, in Arbeitsblätter einfügen und drucken."},
    {373, 5, &ColourRoles::ink15, "Im Programmfenster und im Browser geht das über Tasten, dazu:"},
    {383, 5, &ColourRoles::ink15, "1.  die gewünschte Bildschirmseite aufrufen."},
    {393, 5, &ColourRoles::ink15, "2. Bei gedrückter ALT-Taste im Programmfenster"},
    {403, 5, &ColourRoles::ink15, "   die Seite speichern, das Fenster umschalten"},
    {413, 5, &ColourRoles::ink15, "   oder die Summenkurve der Seite anhören:"},
    {393, 338, &ColourRoles::ink1, "=>  ALT + G"},
    {403, 338, &ColourRoles::ink1, "=>  ALT + RETURN"},
    {413, 338, &ColourRoles::ink1, "=>  ALT + H"},
    {393, 433, &ColourRoles::ink14, "<=  Bildschirmseite wird gespeichert"},
    {403, 433, &ColourRoles::ink14, "<=  Vollbild ein oder aus"},
    {413, 433, &ColourRoles::ink14, "<=  die Summenkurve erklingt"},
    {423, 5, &ColourRoles::ink15, "3. die gewünschten Seiten jeweils mit 'ALT' + 'G' abspeichern. Eine kleine Tonfolge bestätigt den Vorgang."},
    {433, 5, &ColourRoles::ink15, "   Die gespeicherten Bildschirmseiten erscheinen mit GRAB_01.png - GRAB_02.png usw. im aktuellen Verzeichnis."},
    {443, 5, &ColourRoles::ink15, "4. Vorhandene Bilder werden nie überschrieben.  Im Browser lädt 'ALT' + 'G' das Bild herunter."},
    {453, 5, &ColourRoles::ink14, "Arbeitsblätter: fourierlab --headless speichert Bilder nach einer Tastenfolge, siehe die Datei README."},
});

template <std::size_t N>
void DrawNotes(Program& p, const std::array<NotesLine, N>& lines, int fontNumber, int spacing) {
  Display& d = p.display;
  for (const NotesLine& line : lines) {
    d.DrawText(line.x, line.y, p.colours[line.role], fontNumber, spacing, line.text);
  }
}

// Both pages keep what they cover of the interrupted screen (the lower area and the left
// end of the bottom band) and put it back when their key comes, so that screen reads on as
// before. The hint stands on the band's own background, cleared of what the screen showed
// there.
template <class DrawPage>
void ShowPage(Program& p, DrawPage drawPage) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  const Display::KeptArea lowerArea = d.KeepArea(1, 342, 638, 462);
  const Display::KeptArea hintArea = d.KeepArea(1, 464, 200, 478);
  const int bandBackground = d.PixelColour(1, 464);
  drawPage();
  d.FillBox(1, 464, 200, 478, bandBackground);
  d.DrawText(5, 466, c.ink14, kBoldFont, 0, "-> Weiter mit beliebiger Taste !");
  d.WaitForKey();
  d.PutBackArea(lowerArea);
  d.PutBackArea(hintArea);
}

}  // namespace

void ProgramNotesPage(Program& p) {
  ShowPage(p, [&p] {
    p.display.FillBox(1, 343, 638, 462, p.colours.paper7);
    DrawNotes(p, kProgramNotes, kLightFont, 1);
  });
}

void PrintingNotesPage(Program& p) {
  ShowPage(p, [&p] {
    p.display.FillBox(1, 342, 638, 462, p.colours.paper7);
    DrawNotes(p, kPrintingNotes, kSmallFont, 0);
  });
}

}  // namespace fourierlab
