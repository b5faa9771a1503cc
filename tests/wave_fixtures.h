/*
 * Builds complete WAV files in memory, so that a reader can be checked against a signal whose
 * harmonics are known exactly. MakeWave writes the headers from a WaveLayout, then asks a callable
 * for each sample by channel and time. ToneAt can serve as the body of that callable, with
 * KnownTone supplying its harmonics.
 */
#pragma once
// WAV files made in the tests: tones of known harmonics in every sample format the
// drawing screen reads.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace fourierlab::testing {

struct ToneHarmonic {
  int order;
  double amplitude;  // of full scale
  double phaseDegrees;
};

// The value of the tone at `seconds`: Σ a·sin(2π·k·f·t + φ).
inline double ToneAt(const std::vector<ToneHarmonic>& harmonics, double fundamentalHz, double seconds) {
  double sum = 0;
  for (const ToneHarmonic& h : harmonics)
    sum += h.amplitude * std::sin(2 * std::numbers::pi * h.order * fundamentalHz * seconds + h.phaseDegrees * std::numbers::pi / 180);
  return sum;
}

enum class WaveFormat { Pcm8, Pcm16, Pcm24, Float32 };

struct WaveLayout {
  WaveFormat format = WaveFormat::Pcm16;
  int channels = 1;
  int sampleRate = 44100;
  double seconds = 1;
  bool extensible = false;
};

// Appends the low `bytes` bytes, lowest first: 44100 (0xAC44) in 2 bytes gives 44 AC. `bytes` must
// not exceed 4, as a shift by 32 is undefined.
inline void PutLe(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// A WAV file of `samples(channel, seconds)` in the given format.
template <typename Samples>
std::vector<std::uint8_t> MakeWave(const WaveLayout& layout, Samples&& samples) {
  const int bits = layout.format == WaveFormat::Pcm8 ? 8 : layout.format == WaveFormat::Pcm16 ? 16
                   : layout.format == WaveFormat::Pcm24                                   ? 24
                                                                                         : 32;
  // The cast drops a fractional last frame.
  const auto frames = static_cast<std::uint32_t>(layout.seconds * layout.sampleRate);
  const std::uint32_t blockAlign = static_cast<std::uint32_t>(layout.channels * bits / 8);
  const std::uint32_t dataSize = frames * blockAlign;
  const std::uint32_t formatTag = layout.format == WaveFormat::Float32 ? 3 : 1;
  const std::uint32_t fmtSize = layout.extensible ? 40 : 16;
  std::vector<std::uint8_t> out;
  auto id = [&](const char* text) { out.insert(out.end(), text, text + 4); };
  id("RIFF");
  // The RIFF size leaves out its own 8-byte header. One second of 16-bit mono at 44100 Hz has
  // 88200 data bytes, so 4 + 8 + 16 + 8 + 88200 = 88236.
  PutLe(out, 4 + 8 + fmtSize + 8 + dataSize, 4);
  id("WAVE");
  id("fmt ");
  PutLe(out, fmtSize, 4);
  PutLe(out, layout.extensible ? 0xFFFE : formatTag, 2);
  PutLe(out, static_cast<std::uint32_t>(layout.channels), 2);
  PutLe(out, static_cast<std::uint32_t>(layout.sampleRate), 4);
  PutLe(out, static_cast<std::uint32_t>(layout.sampleRate) * blockAlign, 4);
  PutLe(out, blockAlign, 2);
  PutLe(out, static_cast<std::uint32_t>(bits), 2);
  if (layout.extensible) {
    // Counts the extension bytes after this field: 2 + 4 + 2 + 14 = 22. With the field itself they
    // extend the format chunk from 16 to 40 bytes.
    PutLe(out, 22, 2);
    PutLe(out, static_cast<std::uint32_t>(bits), 2);
    PutLe(out, 0, 4);
    PutLe(out, formatTag, 2);
    const std::uint8_t guidRest[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xAA, 0x00, 0x38, 0x9B, 0x71};
    out.insert(out.end(), guidRest, guidRest + 14);
  }
  id("data");
  PutLe(out, dataSize, 4);
  for (std::uint32_t f = 0; f < frames; ++f) {
    for (int c = 0; c < layout.channels; ++c) {
      // Clamping keeps the scaled integers below within their sample width; louder sums are
      // clipped.
      const double v = std::clamp(static_cast<double>(samples(c, f / static_cast<double>(layout.sampleRate))), -1.0, 1.0);
      switch (layout.format) {
        // 8-bit WAV samples are unsigned around 128, so -1 becomes 1 and +1 becomes 255.
        case WaveFormat::Pcm8: out.push_back(static_cast<std::uint8_t>(std::lround(128 + 127 * v))); break;
        // Going through int32 keeps the two's complement pattern, whose low bytes PutLe stores: -1
        // becomes FF FF.
        case WaveFormat::Pcm16: PutLe(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(32767 * v))), 2); break;
        case WaveFormat::Pcm24: PutLe(out, static_cast<std::uint32_t>(static_cast<std::int32_t>(std::lround(8388607 * v))), 3); break;
        case WaveFormat::Float32: {
          const float value = static_cast<float>(v);
          std::uint32_t raw;
          std::memcpy(&raw, &value, 4);
          PutLe(out, raw, 4);
          break;
        }
      }
    }
  }
  return out;
}

// 220 Hz with its 3rd harmonic at 1/3 and its 5th at 1/5, at phases that are not 0.
inline const std::vector<ToneHarmonic>& KnownTone() {
  // The amplitudes add up to 0.69, so MakeWave never clips this tone.
  static const std::vector<ToneHarmonic> tone = {{1, 0.45, 30}, {3, 0.15, 100}, {5, 0.09, -70}};
  return tone;
}

}  // namespace fourierlab::testing
