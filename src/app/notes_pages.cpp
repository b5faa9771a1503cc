#include <array>

#include "state/program.h"
#include "app/screens.h"
#include "display/display.h"
#include "display/font.h"
#include "screens/pointer_areas.h"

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
    {452, 5, &ColourRoles::ink14, "Hinweis: Die Software wird so, wie sie ist, ohne jede Gewährleistung bereitgestellt."},
});

// How to print screen copies, in SmallFont: the batch file's lines at x 338 and what
// each does at x 433 stand beside step 2.
const auto kPrintingNotes = std::to_array<NotesLine>({
    {343, 5, &ColourRoles::ink15, "Die Auflösung der Programme ist VGA (640*480Pixel).  Ausdrucken einer Bildschirmseite: Bis Windows 98 mit der 'Druck'-Taste"},
    {353, 5, &ColourRoles::ink15, "das Bild in den Zwischenspeicher ablegen. Bei Windows 2000 zuerst 'ALT+RETURN', dann 'ALT+Druck', um die Bildschirmseite"},
    {363, 5, &ColourRoles::ink15, "in den Zwischenspeicher zu laden.   Dann mit Grafikprogramm über über Bearbeiten -> Einfügen aufrufen und bearbeiten."},
    {373, 5, &ColourRoles::ink15, "Bei Windows XP ist der Bildschirmausdruck über das Programm pcxgrab.exe möglich, dazu:"},
    {383, 5, &ColourRoles::ink15, "1.  pcxgrab.exe aus dem Internet downloaden."},
    {393, 5, &ColourRoles::ink15, "2. Kleine Batch-Datei (3 Zeilen) mit Text-Editor (z.B. NOTEPAD.exe)"},
    {403, 5, &ColourRoles::ink15, "   erstellen, z.B. hier wellenD.bat benennen und speichern, dann"},
    {413, 5, &ColourRoles::ink15, "   mit wellenD.bat das Programm starten, dann"},
    {393, 338, &ColourRoles::ink1, "=>  pcxgrab/I"},
    {403, 338, &ColourRoles::ink1, "=>  wellenD.exe"},
    {413, 338, &ColourRoles::ink1, "=>  pcxgrab/R"},
    {393, 433, &ColourRoles::ink14, "<=  pcxgrab.exe wird gestartet "},
    {403, 433, &ColourRoles::ink14, "<=  velumi-Programm wird gestartet"},
    {413, 433, &ColourRoles::ink14, "<=  Ende: pcxgrab.exe wird geschlossen."},
    {423, 5, &ColourRoles::ink15, "3. die gewünschten Seiten jeweils mit 'ALT' + 'G' abspeichern. Eine kleine Tonfolge bestätigt den Vorgang."},
    {433, 5, &ColourRoles::ink15, "   Die gespeicherten Bildschirmseiten erscheinen mit GRAB_01.PCX - GRAB_02.PCX usw. im gleichen Verzeichnis."},
    {443, 5, &ColourRoles::ink15, "4. PCX-files mit Grafikprogramm bearbeiten, in *.gif umwandeln o.a."},
    {453, 5, &ColourRoles::ink14, "Achtung: pcxgrab.exe + *.bat-Datei + velumi-Progr. müssen im gleichen Verzeichnis stehen."},
});

template <std::size_t N>
void DrawNotes(Program& p, const std::array<NotesLine, N>& lines, int fontNumber, int spacing) {
  Display& d = p.display;
  for (const NotesLine& line : lines) {
    d.DrawText(line.x, line.y, p.colours[line.role], fontNumber, spacing, line.text);
  }
}

// Both pages end alike: a hint in the bottom band, a key of their own, and the lower area
// and the hint erased again for the interrupted screen.
void WaitAndErasePage(Program& p) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  d.DrawText(5, 466, c.ink14, kBoldFont, 0, "-> Weiter mit beliebiger Taste !");
  const PointerTargets::Layer page = OpenTapToContinue(d);
  d.WaitForKey();
  d.pointer.targets.Close(page);
  d.FillBox(1, 342, 638, 462, c.paper7);
  d.FillBox(1, 464, 200, 478, c.paper1);
}

}  // namespace

void ProgramNotesPage(Program& p) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  d.FillBox(1, 343, 638, 462, c.paper7);
  DrawNotes(p, kProgramNotes, kLightFont, 1);
  WaitAndErasePage(p);
}

void PrintingNotesPage(Program& p) {
  Display& d = p.display;
  const ColourRoles& c = p.colours;
  d.FillBox(1, 342, 638, 462, c.paper7);
  DrawNotes(p, kPrintingNotes, kSmallFont, 0);
  WaitAndErasePage(p);
}

}  // namespace fourierlab
