#pragma once
// The program object: the display every screen draws on and all the state the screens
// share. The program owns one and hands it to the screens; a screen's key handlers are
// lambdas over it. Every entry of the main menu resets the selection state.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "display/display.h"
#include "state/colour_roles.h"
#include "state/constants.h"
#include "state/drawn_curve.h"
#include "state/language.h"
#include "state/series_term.h"

namespace fourierlab {

struct Program {
  // A program speaks German unless it is given the texts of another language.
  explicit Program(Display& programDisplay, const Catalogue& programTexts = kGermanTexts);
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  Display& display;
  // Every text the screens show, in the program's language.
  const Catalogue& texts;
  // The active colour scheme.
  ColourRoles colours;

  // --- Shared selection state (values after a menu entry in the comments) ------------
  float spectrumLabelY = 122;
  float spectrumTop = 20;
  float spectrumBottom = 220;
  float selectedHarmonic = 1;
  float selectionStep = 0;
  std::string selectedLabel = " 1";
  std::string decompositionChoice;
  // Indexed by the order of the harmonic, 1 to 17; index 0 is not used.
  std::array<float, kHarmonicCount + 1> harmonicAmplitude{};
  std::array<float, kHarmonicCount + 1> harmonicPhase{};
  float baseAmplitude = 0;
  float lowerSumFundamental = 0;

  // --- The formula panels of the series screens -----------------------------------------
  // Texts of |harmonicAmplitude[n]| and harmonicPhase[n], n = 1 to 17 (index 0 unused).
  std::array<std::string, kHarmonicCount + 1> amplitudeText;
  std::array<std::string, kHarmonicCount + 1> phaseText;

  // --- The basics screen -----------------------------------------------------------------
  // Text of selectedHarmonic - 1, in the form of selectedLabel (" 2" for the third
  // harmonic): the number of the overtone the marker points at.
  std::string overtoneLabel;
  // True once the first pass of the basics screen is complete; the captions over the
  // plots are drawn only before that.
  bool introDrawn = false;

  // --- The plots of the topic screens ------------------------------------------------
  // The two plots as last drawn over the erased area (20, 17) to (442, bottomY) in the
  // colours they name; a pass copies them back while those colours stay.
  struct SavedPlots {
    int bottomY = -1;
    int frameColour = -1;
    int labelColour = -1;
    int paperColour = -1;
    std::vector<std::uint8_t> pixels;
  };
  SavedPlots savedPlots;
  // A part of a screen that every pass draws alike while the values it was drawn from
  // (colours, positions) stay: recorded once, then replayed.
  struct RecordedPart {
    bool recorded = false;
    std::vector<std::uint32_t> inputs;
    Display::RecordedDrawing drawing;
  };
  // The multiplication screen's spectrum panel, its notes, and the captions of its plots.
  RecordedPart productPanel;
  RecordedPart productNotes;
  RecordedPart productCaptions;

  // --- The term table of the synthesis screens ---------------------------------------
  // Terms 1 to 6; index 0 is not used. The colour roles are those of the own synthesis.
  std::array<SeriesTerm, kTermCount + 1> seriesTerms = {
      SeriesTerm{},
      SeriesTerm{.colourRole = &ColourRoles::ink4},
      SeriesTerm{.colourRole = &ColourRoles::ink2},
      SeriesTerm{.colourRole = &ColourRoles::ink1},
      SeriesTerm{.colourRole = &ColourRoles::ink3},
      SeriesTerm{.colourRole = &ColourRoles::ink5},
      SeriesTerm{.colourRole = &ColourRoles::ink6},
  };
  SeriesTerm& Term(int k) { return seriesTerms[static_cast<std::size_t>(k)]; }
  // The unit curves of terms 1 to 6 as the last pass drew them (index 0 unused).
  std::array<TermSines, kTermCount + 1> termSines;
  // The highest term the selection reaches, and the position of the selection in 1 to
  // termCount.
  int termCount = kTermCount;
  int selectionIndex = 1;
  // Text-grid rows of the next input fields of order, phase and amplitude.
  int orderRow = 18;
  int phaseRow = 18;
  int amplitudeRow = 18;
  // The order typed last; the phase and amplitude prompts show it.
  float currentOrder = 0;
  // The harmonic just completed, in the colour it is drawn in; the curve plot reads it.
  SeriesTerm currentHarmonic;

  // --- The drawing screen ----------------------------------------------------------------
  DrawnCurve drawnCurve;

  // --- The multiplication screen -------------------------------------------------------
  // The order typed last in the pattern "##."; the phase and amplitude prompts show it.
  std::string orderText;
  // 0.5 · A1 · A2, H1 + H2 and |H1 - H2|. Held in double: a product or sum of two typed
  // floats can leave the float range, and these values are only shown and drawn.
  double productAmplitude = 0;
  double sumOrder = 0;
  double differenceOrder = 0;
  // productAmplitude in "####", sumOrder and differenceOrder in "##".
  std::string productText;
  std::string sumText;
  std::string differenceText;

  // harmonicAmplitude[n] = baseAmplitude / n, lowerSumFundamental = 0.
  void SetAmplitudesReciprocal();
  // Makes `scheme` the active colour scheme. Draws nothing.
  void ApplyColourScheme(ColourScheme scheme) { colours = RolesOf(scheme); }
};

}  // namespace fourierlab
