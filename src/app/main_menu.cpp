#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "screens/screen_descriptions.h"
#include "screens/brand_line.h"
#include "screens/pointer_areas.h"
#include "state/program.h"
#include "app/screens.h"
#include "basics/basics_screen.h"
#include "basics/decomposition_screen.h"
#include "drawing/drawing_screen.h"
#include "puzzle/puzzle_screen.h"
#include "series/series_screen.h"
#include "synthesis/multiplication.h"
#include "synthesis/own_synthesis.h"
#include "display/display.h"
#include "display/listen.h"
#include "display/font.h"

namespace fourierlab {
namespace {

// Where the menu's entries stand, in the order of the catalogue's list; the texts keep
// their blanks.
constexpr auto kEntryPlaces = std::to_array<Point>({
    {30, 30}, {30, 54}, {30, 78}, {59, 90}, {30, 114}, {30, 138}, {30, 162}, {30, 186},
    {40, 198}, {150, 198}, {150, 210}, {300, 198},
    {30, 290}, {200, 290}, {200, 302}, {200, 314}, {200, 326},
    {30, 262},
});

// The drawing screen's entry, in the free rows under the decomposition's names.
constexpr Point kDrawingEntryPlace = {30, 238};
constexpr int kDrawingEntryY = 238;

struct MenuKey {
  int y;
  const char* text;
};

// The key of each entry at x 450.
constexpr auto kMenuKeys = std::to_array<MenuKey>({
    {30, "= g"}, {54, "= 1"}, {78, "= 2"}, {90, "= 3"}, {114, "= 4"}, {138, "= 5"}, {162, "= 6"},
    {186, "= 7"}, {kDrawingEntryY, "= 8"}, {262, "= 9"}, {290, "= f"}, {302, "= F1"}, {314, "= F2"}, {326, "= <─┘"},
});

void ArmMenuKeys(Program& p) {
  Display& d = p.display;
  d.EnableKeyTrap(trap::F1);
  d.EnableKeyTrap(trap::F2);
  for (int key : {trap::Up, trap::Left, trap::Right, trap::Down, trap::F12}) {
    d.DisableKeyTrap(key);
  }
}

// Every menu entry starts the topics from the same selection and amplitudes.
void ResetSelectionState(Program& p) {
  Display& d = p.display;
  p.ResetForMenu();
  // The menu has no curve to listen to, and no ideal curve.
  d.SetLowerPlotSignal({});
  d.MenuShown();
}


void DrawMenuFrame(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.FillBox({0, 0, 639, 16}, c.paper1);
  g.FillBox({0, 463, 639, 479}, c.paper1);
  g.DrawText({70, 2}, BoldFont, c.ink15, p.texts.menuTitle);
  DrawBrandLine(p);
  g.DrawText({555, 466}, BoldFont, c.ink15, versionTag);
  g.DrawBox({0, 0, 639, 479}, c.ink15);
  g.DrawBox({0, 16, 639, 16}, c.ink15);
  g.DrawLine({0, 341}, {639, 341}, c.ink15);
  g.DrawLine({0, 463}, {639, 463}, c.ink15);
}

void DrawMenuList(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  static_assert(kEntryPlaces.size() == std::tuple_size_v<decltype(Catalogue::menuEntries)>);
  for (std::size_t i = 0; i < kEntryPlaces.size(); ++i) {
    g.DrawText(kEntryPlaces[i], BoldFont, c.ink15, p.texts.menuEntries[i]);
  }
  g.DrawText(kDrawingEntryPlace, BoldFont, c.ink15, p.texts.drawingMenuEntry);
  for (const MenuKey& key : kMenuKeys) g.DrawText({450, key.y}, BoldFont, c.ink15, key.text);
}

// What a tap on the menu presses: a line, from its text to its "= key" column, presses
// its key; the four waveform names under key 7 press 7 and then their letter.
struct MenuArea {
  int y;
  int left;
  int right;
  std::vector<InputEvent> keys;
};

void AddMenuAreas(Program& p) {
  Display& d = p.display;
  d.pointer.targets.Clear();
  const std::vector<MenuArea> areas = {
      {30, 28, 480, {CharacterPress('g')}},  {54, 28, 480, {CharacterPress('1')}},
      {78, 28, 480, {CharacterPress('2')}},  {90, 28, 480, {CharacterPress('3')}},
      {114, 28, 480, {CharacterPress('4')}}, {138, 28, 480, {CharacterPress('5')}},
      {162, 28, 480, {CharacterPress('6')}}, {186, 28, 480, {CharacterPress('7')}},
      {kDrawingEntryY, 28, 480, {CharacterPress('8')}},
      {262, 28, 480, {CharacterPress('9')}},
      {290, 198, 480, {CharacterPress('f')}}, {302, 198, 480, {ExtendedPress(scan::F1)}},
      {314, 198, 480, {ExtendedPress(scan::F2)}}, {326, 198, 490, {CharacterPress(kReturn)}},
  };
  for (const MenuArea& area : areas) {
    d.pointer.targets.Add(KeyArea(area.left, area.y - 1, area.right, area.y + 11, area.keys));
  }
  // The names are entries 8 to 11 of the list.
  for (std::size_t i = 0; i < 4; ++i) {
    const Point& place = kEntryPlaces[8 + i];
    AddTextArea(d, place, BoldFont, p.texts.menuEntries[8 + i],
                {CharacterPress('7'), CharacterPress(static_cast<char>('a' + i))}, 1);
  }
}

// The blinking prompt in the text grid; returns the first key typed.
std::string AskForMenuKey(Program& p) {
  Display& d = p.display;
  Painter& g = p.painter;
  g.PrintAt(9, 67, p.texts.menuPrompt, true);
  g.PrintAt(10, 69, "   ", true);
  std::string menuKey;
  do {
    d.PollKeyTraps();
    menuKey = d.ReadKey();
    d.Delay(0.2);
    g.PrintAt(10, 70, "?", true);
    d.Delay(0.2);
    g.PrintAt(10, 70, d.steadyPrompts ? "?" : "¿", true);
  } while (menuKey.empty() && !d.askedScreen());
  // An extended key fills two cells, columns 70 and 71.
  g.PrintAt(10, 70, Text::Codes(menuKey), true);
  return menuKey;
}

// What each menu key opens.
struct MenuEntry {
  std::string_view key;
  void (*open)(Program&);
};

const auto kMenuEntries = std::to_array<MenuEntry>({
    {"f", ColourSelection},
    {"1", [](Program& p) { RunSeriesScreen(p, 1); }},
    {"2", [](Program& p) { RunSeriesScreen(p, 2); }},
    {"3", [](Program& p) { RunSeriesScreen(p, 3); }},
    {"4", [](Program& p) { RunSeriesScreen(p, 4); }},
    {"5", OwnSynthesisScreen},
    {"6", MultiplicationScreen},
    {"7", RunDecompositionChoice},
    {"8", RunDrawingScreen},
    {"9", RunWavePuzzle},
    {"g", RunBasicsScreen},
    {"G", RunBasicsScreen},
    {"\r", ConfirmExit},
});

// Opens the entry of `key`; false when there is none.
bool OpenEntry(Program& p, std::string_view key) {
  for (const MenuEntry& entry : kMenuEntries) {
    if (key != entry.key) continue;
    entry.open(p);
    return true;
  }
  return false;
}

}  // namespace

void ShowMainMenu(Program& p) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  ArmMenuKeys(p);
  // A screen asked for while another one ran (a sound arrived) opens without the menu;
  // the menu is shown while it is still asked for, so a lesson link can start with it.
  if (d.askedScreen()) {
    ResetSelectionState(p);
    if (OpenEntry(p, std::string(1, d.TakeAskedScreen()))) return;
  }
  g.ClearScreen();
  ResetSelectionState(p);
  g.SetColours(c.ink15, c.paper7.AsBackground());
  DrawMenuFrame(p);
  DrawMenuList(p);
  g.SetColours(c.ink14);
  d.TrapKey(trap::F1, [&p] { ProgramNotesPage(p); });
  d.TrapKey(trap::F2, [&p] { PrintingNotesPage(p); });
  AddMenuAreas(p);
  DescribeMenu(p);

  // Only "g" is taken in both cases; any other key restarts the prompt, whose three
  // blanks erase the echoed key.
  for (;;) {
    const std::string menuKey = AskForMenuKey(p);
    if (d.askedScreen()) {
      // As at the start: the link of the page starts anew with the screen's key.
      ResetSelectionState(p);
      if (OpenEntry(p, std::string(1, d.TakeAskedScreen()))) return;
    }
    if (OpenEntry(p, menuKey)) return;
  }
}

}  // namespace fourierlab
