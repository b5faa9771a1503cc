#pragma once
// The parts of the basics screen (menu key g): the introduction to harmonics, overtones
// and sum curves over all 17 orders. RunBasicsScreen puts them together.

namespace fourierlab {

struct Program;

// The basics screen (menu key g). Returns when an untrapped key has ended it.
void RunBasicsScreen(Program& p);

// Left and Right: move the selection over orders 1 to 17 and set selectedLabel and
// overtoneLabel. They draw nothing; the next pass shows the new marker.
void BasicsLeft(Program& p);
void BasicsRight(Program& p);

// The explanation under the spectrum, drawn once on entry.
void DrawBasicsTextBlock(Program& p);

// One full pass: spectrum labels, legend, marker, the 17 single curves and their sum,
// the bars and, before the first pass is complete, the captions over the plots.
void DrawBasicsPass(Program& p);

// The live panel of all 17 terms that replaces the text block after a handled key.
void DrawBasicsFormulaPanel(Program& p);

}  // namespace fourierlab
