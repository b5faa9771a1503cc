#pragma once
// The screens of the application shell: the main menu, the colour selection, the two
// information pages and the exit confirmation.

namespace fourierlab {

struct Program;

// Resets the shared selection state, draws the menu from a cleared screen, waits for a
// key and enters the chosen screen. Returns when that screen has ended; the caller then
// shows the menu afresh. A confirmed exit ends the program instead (ProgramEnded).
void ShowMainMenu(Program& p);

// The colour scheme choice over the lower part of the menu. Returns to show the menu.
void ColourSelection(Program& p);

// The F1 and F2 handlers: each draws its page over the lower area, waits for a key of its
// own and erases the area again.
void ProgramNotesPage(Program& p);
void PrintingNotesPage(Program& p);

// Asks whether to leave the program. Ends the program on yes or on an unexpected key;
// returns on no, and the menu is shown again.
void ConfirmExit(Program& p);

}  // namespace fourierlab
