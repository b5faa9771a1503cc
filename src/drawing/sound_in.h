#pragma once
// Sound brought into the drawing screen: a WAV file's bytes or a recording become one
// period of a curve. The bytes come from the front end (a file, a dropped file, the
// microphone); nothing here touches a file or a device.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "state/drawn_curve.h"

namespace fourierlab {

// What can be wrong with a sound, each with one line in the catalogues.
enum class SoundProblem {
  NotWave,            // no RIFF/WAVE file, or one without its format or its data
  UnsupportedFormat,  // not 8, 16 or 24-bit PCM or 32-bit float, or no channel
  Silent,             // nothing louder than the faintest noise
  TooShort,           // too short to find a period in
  NoClearPeriod,      // no tone that repeats
  NoMicrophone,       // no capture device, or no permission to use it
};

// What exactly is wrong with a sound, for the line the command line prints; the figures
// are those the sound gave, where the fault has any.
struct SoundFault {
  enum class Detail {
    NoRiffHeader,     // no RIFF/WAVE header
    NoFormatChunk,    // no fmt chunk
    NoDataChunk,      // no data chunk
    SampleFormat,     // `format` with `bits`-bit samples
    ChannelCount,     // `channels` channels
    SampleRate,       // `rate` samples a second
    TooShort,         // too short altogether
    ShortSteadyTone,  // its steady stretch too short
    NoClearPeriod,
    Silent,
  };
  Detail detail = Detail::NoClearPeriod;
  std::uint32_t format = 0, bits = 0, channels = 0, rate = 0;
};

// A sound as one channel of samples from -1 to 1.
struct MonoSound {
  int sampleRate = 0;
  std::vector<float> samples;
};

// The sound of a WAV file, its channels averaged: mono or stereo (or more), 8-bit
// unsigned, 16, 24 or 32-bit signed PCM or 32-bit float, at any sample rate, also in the
// extensible format. At most the first `kMostSoundSeconds` are taken. On failure, the
// problem and exactly what is wrong (for the command line).
inline constexpr double kMostSoundSeconds = 60;
struct WaveReading {
  std::optional<MonoSound> sound;
  SoundProblem problem = SoundProblem::NotWave;
  SoundFault fault;
};
WaveReading ReadWave(std::span<const std::uint8_t> bytes);

// One period of a sound: the fundamental period found by autocorrelation over its
// steadiest loud stretch, the periods of that stretch averaged point by point, and the
// average scaled so its peak is 100.
struct SoundPeriod {
  std::array<float, kCurvePoints> heights{};
  double fundamentalHz = 0;
};
struct PeriodFinding {
  std::optional<SoundPeriod> period;
  SoundProblem problem = SoundProblem::NoClearPeriod;
  SoundFault fault;
};
// Fundamentals from 40 Hz to 2000 Hz are found.
inline constexpr double kLowestFundamentalHz = 40;
inline constexpr double kHighestFundamentalHz = 2000;
PeriodFinding FindOnePeriod(const MonoSound& sound);

// ReadWave and then FindOnePeriod.
PeriodFinding PeriodOfWave(std::span<const std::uint8_t> bytes);

}  // namespace fourierlab
