#pragma once
// The program's constants.

#include <array>

namespace fourierlab {

// Equal-tempered pitches of the natural notes from 440 Hz upward over two octaves.
inline constexpr std::array<float, 14> noteFrequency = {
    440.0f, 493.88f, 523.25f, 587.33f, 659.26f, 698.46f, 783.99f,
    880.0f, 987.77f, 1046.5f, 1174.7f, 1318.5f, 1396.9f, 1568.0f};

// Pi in single precision; angles in degrees become radians as angle * 2 * PI / 360.
inline constexpr float PI = 3.1415927f;

// Drawn at the right of the bottom band of the menu and of every topic frame.
inline constexpr const char* versionTag = "V " FOURIERLAB_VERSION;

// The series screens keep the harmonics of orders 1 to 17.
inline constexpr int kHarmonicCount = 17;

// Amplitudes typed or stepped are held within -100 to 100 plot pixels.
inline constexpr float kAmplitudeLimit = 100;

}  // namespace fourierlab
