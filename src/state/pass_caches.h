#pragma once
// What a pass keeps from the pass before so that it need not draw alike parts again. Each
// cache holds the key of everything its pixels depend on; a cache whose key differs from
// the one a pass asks with is drawn afresh, so a new colour or position never shows a
// stale picture. A new input of a cached part is a new member of its key.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "display/painter.h"
#include "state/constants.h"
#include "state/drawn_curve.h"

namespace fourierlab {

// The two plots as last drawn over the erased area (20, 17) to (442, bottomY).
struct SavedPlots {
  struct Key {
    int bottomY;
    Colour frameColour;
    Colour labelColour;
    Colour paperColour;
    bool operator==(const Key&) const = default;
  };
  std::optional<Key> key;
  std::vector<std::uint8_t> pixels;
};

// A part of a screen that every pass draws alike while its key stays: recorded once,
// then replayed.
template <typename Key>
struct RecordedPart {
  std::optional<Key> key;
  Painter::RecordedDrawing drawing;
};

// The multiplication screen's spectrum panel: its colours and the spectrum's top and
// bottom.
struct ProductPanelKey {
  Colour paperColour;
  Colour frameColour;
  Colour captionColour;
  float spectrumTop;
  float spectrumBottom;
  bool operator==(const ProductPanelKey&) const = default;
};
// The spectrum panel of the series, basics, split, synthesis, drawing and puzzle screens:
// its colours and the spectrum's geometry (its texts are the program's for its life).
struct SpectrumPanelKey {
  Colour paperColour;
  Colour frameColour;
  Colour captionColour;
  float spectrumTop;
  float spectrumBottom;
  float spectrumLabelY;
  bool operator==(const SpectrumPanelKey&) const = default;
};
// Texts printed on the text grid in one ink: recorded with the place they leave the
// grid's cursor at.
struct PrintedPart {
  std::optional<Colour> ink;
  Painter::RecordedDrawing drawing;
  int cursorRow = 1;
  int cursorColumn = 1;
};
// The drawing screen's analysis of its curve: the heights it was made from, the
// amplitude and phase of orders 0 to 17, and their table as offered for copying.
struct CurveAnalysis {
  std::optional<std::array<float, kCurvePoints>> heights;
  std::array<std::array<double, 2>, kHarmonicCount + 1> harmonics{};
  std::string copyText;
};
// A part drawn in two colours and nothing else.
struct TwoColoursKey {
  Colour first;
  Colour second;
  bool operator==(const TwoColoursKey&) const = default;
};

struct PassCaches {
  SavedPlots savedPlots;
  RecordedPart<SpectrumPanelKey> spectrumPanel;
  // The own synthesis' caption of its sum.
  PrintedPart synthesisCaption;
  CurveAnalysis drawnCurveAnalysis;
  // The multiplication screen's spectrum panel, its notes, and the captions of its plots.
  RecordedPart<ProductPanelKey> productPanel;
  RecordedPart<TwoColoursKey> productNotes;
  RecordedPart<TwoColoursKey> productCaptions;
  // True while the ideal curve's figures stand in the bottom band, so that the first pass
  // without the curve erases them.
  bool idealCurveFiguresDrawn = false;
};

}  // namespace fourierlab
