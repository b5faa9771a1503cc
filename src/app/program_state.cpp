#include "app/program_state.h"

#include <array>

#include "app/colour_roles.h"
#include "display/display.h"
#include "display/font.h"

namespace fourierlab {

void SetAmplitudesReciprocal() {
  harmonicAmplitude[1] = baseAmplitude;
  for (int order = 2; order <= kHarmonicCount; ++order) {
    harmonicAmplitude[static_cast<std::size_t>(order)] =
        baseAmplitude / static_cast<float>(order);
  }
  lowerSumFundamental = 0;
}

void PlayConfirmTune() {
  constexpr std::array<std::size_t, 4> kNotes = {2, 6, 2, 4};  // 523, 784, 523, 659 Hz
  for (std::size_t note : kNotes) PlayTone(noteFrequency[note], 5);
}

void DrawBrandLine() {
  const std::string codes = Text("ein »velumi").codes() + kRegisteredMark +
                            Text("« -Programm").codes();
  DrawText(466, 222, ink15, kBoldFont, 1, Text::Codes(codes));
}

void BrandLinePause() {
  // The topic's key help at the left of the bottom band gives way to the brand line.
  FillBox(1, 464, 553, 478, paper7);
  DrawBrandLine();
  PlayConfirmTune();
  // The key that ends the pause stays in the buffer for the interrupted screen.
  WaitUntilKeyWaiting();
}

}  // namespace fourierlab
