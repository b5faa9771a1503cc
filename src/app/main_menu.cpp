#include <array>
#include <string>

#include "app/colour_roles.h"
#include "app/program_state.h"
#include "app/screens.h"
#include "app/topics.h"
#include "display/display.h"
#include "display/listen.h"
#include "display/font.h"

namespace fourierlab {
namespace {

struct MenuLine {
  int y;
  int x;
  const char* text;
};

// The menu list with the key of each entry at x 450; the texts keep their blanks.
constexpr std::array<MenuLine, 29> kMenuList = {{
    {30, 30, "* Grundlagen - Harmonische - Oberwellen - Summenkurven"},
    {30, 450, "= g"},
    {54, 30, "* spannungssymmetrische Rechteckwechsel "},
    {54, 450, "= 1"},
    {78, 30, "* Sägezahn mit flach ansteigender Flanke"},
    {78, 450, "= 2"},
    {90, 59, "           mit steil ansteigender Flanke"},
    {90, 450, "= 3"},
    {114, 30, "* Dreieckspannung                      "},
    {114, 450, "= 4"},
    {138, 30, "* eigene Fouriersynthese               "},
    {138, 450, "= 5"},
    {162, 30, "* Multiplikation von Sinusspannungen   "},
    {162, 450, "= 6"},
    {186, 30, "* Grundwelle + Oberwellen von          "},
    {186, 450, "= 7"},
    {198, 40, "Rechteck"},
    {198, 150, "Sägezahn flach"},
    {210, 150, "Sägezahn steil"},
    {198, 300, "Dreieck"},
    {290, 30, "* Allgemeines:"},
    {290, 200, "  Farbauswahl          "},
    {290, 450, "= f"},
    {302, 200, "  Hinweise zum Programm"},
    {302, 450, "= F1"},
    {314, 200, "  Hinweise zum Drucken "},
    {314, 450, "= F2"},
    {326, 200, "  Programmende         "},
    {326, 450, "= <─┘"},
}};

void ArmMenuKeys() {
  EnableKeyTrap(trap::F1);
  EnableKeyTrap(trap::F2);
  for (int key : {trap::Up, trap::Left, trap::Right, trap::Down, trap::F12}) {
    DisableKeyTrap(key);
  }
}

// Every menu entry starts the topics from the same selection and amplitudes.
void ResetSelectionState() {
  spectrumLabelY = 122;
  spectrumTop = 20;
  spectrumBottom = 220;
  decompositionChoice = "";
  SetAmplitudesReciprocal();
  harmonicPhase.fill(0);
  selectedHarmonic = 1;
  selectionStep = 0;
  selectedLabel = NumberToText(selectedHarmonic);
  // The menu has no curve to listen to.
  SetLowerPlotSignal({});
}

constexpr const char* kTitle =
    " >>>>>                           Fourier - Synthese                             <<<<< ";

void DrawMenuFrame() {
  FillBox(0, 0, 639, 16, paper1);
  FillBox(0, 463, 639, 479, paper1);
  DrawText(2, 70, ink15, kBoldFont, 1, kTitle);
  DrawBrandLine();
  DrawText(466, 555, ink15, kBoldFont, 1, versionTag);
  DrawBox(0, 0, 639, 479);
  DrawBox(0, 16, 639, 16);
  DrawLine(0, 341, 639, 341);
  DrawLine(0, 463, 639, 463);
}

void DrawMenuList() {
  for (const MenuLine& line : kMenuList) {
    DrawText(line.y, line.x, ink15, kBoldFont, 1, line.text);
  }
}

// The blinking prompt in the text grid; returns the first key typed.
std::string AskForMenuKey() {
  PrintAt(9, 67, "Auswahl", true);
  PrintAt(10, 69, "   ", true);
  std::string menuKey;
  do {
    PollKeyTraps();
    menuKey = ReadKey();
    Delay(0.2);
    PrintAt(10, 70, "?", true);
    Delay(0.2);
    PrintAt(10, 70, "¿", true);
  } while (menuKey.empty());
  // An extended key fills two cells, columns 70 and 71.
  PrintAt(10, 70, Text::Codes(menuKey), true);
  return menuKey;
}

}  // namespace

void ShowMainMenu() {
  ArmMenuKeys();
  ClearScreen();
  ResetSelectionState();
  SetColours(ink15, paper7);
  DrawMenuFrame();
  DrawMenuList();
  SetColours(ink14);
  TrapKey(trap::F1, ProgramNotesPage);
  TrapKey(trap::F2, PrintingNotesPage);

  // Only "g" is taken in both cases; any other key restarts the prompt, whose three
  // blanks erase the echoed key.
  for (;;) {
    const std::string menuKey = AskForMenuKey();
    if (menuKey == "f") return ColourSelection();
    if (menuKey == "1") return RunSeriesScreen(1);
    if (menuKey == "2") return RunSeriesScreen(2);
    if (menuKey == "3") return RunSeriesScreen(3);
    if (menuKey == "4") return RunSeriesScreen(4);
    if (menuKey == "5") return OwnSynthesisScreen();
    if (menuKey == "6") return MultiplicationScreen();
    if (menuKey == "7") return RunDecompositionChoice();
    if (menuKey == "8") return;  // the menu is drawn again from the start
    if (menuKey == "9") return;
    if (menuKey == "g") return RunBasicsScreen();
    if (menuKey == "G") return RunBasicsScreen();
    if (menuKey == std::string(1, kReturn)) return ConfirmExit();
  }
}

}  // namespace fourierlab
