#pragma once
// The program's constants and the selection state that the screens share. Every entry of
// the main menu resets the selection state.

#include <array>
#include <string>

namespace fourierlab {

// Equal-tempered pitches of the natural notes from 440 Hz upward over two octaves.
inline constexpr std::array<float, 14> noteFrequency = {
    440.0f, 493.88f, 523.25f, 587.33f, 659.26f, 698.46f, 783.99f,
    880.0f, 987.77f, 1046.5f, 1174.7f, 1318.5f, 1396.9f, 1568.0f};

// Pi in single precision; angles in degrees become radians as angle * 2 * PI / 360.
inline constexpr float PI = 3.1415927f;

// Drawn at the right of the bottom band of the menu and of every topic frame.
inline constexpr const char* versionTag = "V " FOURIERLAB_VERSION;

inline constexpr int kHarmonicCount = 17;

// Shared selection state (values after a menu entry in the comments).
inline float spectrumLabelY = 122;
inline float spectrumTop = 20;
inline float spectrumBottom = 220;
inline float selectedHarmonic = 1;
inline float selectionStep = 0;
inline std::string selectedLabel = " 1";
inline std::string decompositionChoice;
// Indexed by the order of the harmonic, 1 to 17; index 0 is not used.
inline std::array<float, kHarmonicCount + 1> harmonicAmplitude{};
inline std::array<float, kHarmonicCount + 1> harmonicPhase{};
inline float baseAmplitude = 0;
inline float lowerSumFundamental = 0;

// harmonicAmplitude[n] = baseAmplitude / n, lowerSumFundamental = 0.
void SetAmplitudesReciprocal();
// Queues the four tones 523, 784, 523, 659 Hz of 5 ticks each.
void PlayConfirmTune();
// The F12 handler of the topic screens: the brand line in the bottom band, the tune, and
// a wait for a key that stays in the buffer.
void BrandLinePause();
// "ein »velumi®« -Programm" at (222, 466).
void DrawBrandLine();

}  // namespace fourierlab
