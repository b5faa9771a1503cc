#pragma once
// The brand line and its tune, which the menu, the exit and the F12 key of the topic
// screens share.

namespace fourierlab {

struct Program;

// Queues the four tones 523, 784, 523, 659 Hz of 5 ticks each.
void PlayConfirmTune(Program& p);
// The F12 handler of the topic screens: the brand line in the bottom band, the tune, and
// a wait for a key that stays in the buffer.
void BrandLinePause(Program& p);
// "ein »velumi®« -Programm" at (222, 466).
void DrawBrandLine(Program& p);

}  // namespace fourierlab
