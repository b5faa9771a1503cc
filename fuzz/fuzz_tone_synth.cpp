// The tone generator of the desktop window, driven with any sequence of tones, sound clips
// and audio blocks at any times: nothing overflows, and every sample stays within the
// 16-bit range the sound card takes.
//
// Input: a byte of sample rate choice, then commands of one byte each followed by their
// arguments (doubles and 32-bit integers, taken from the input as they come).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "fuzz_check.h"
#include "platform/sdl/tone_synth.h"

using namespace fourierlab;
using fourierlab::fuzz::Require;

namespace {

class Reader {
 public:
  Reader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return at_ >= size_; }
  template <typename T>
  T Take() {
    T value{};
    const std::size_t n = std::min(sizeof value, size_ - std::min(at_, size_));
    std::memcpy(&value, data_ + at_, n);
    at_ += sizeof value;
    return value;
  }
  // Mostly times near the start of the sound, sometimes anything.
  double Seconds() {
    const auto choice = Take<std::uint8_t>();
    if (choice % 4 == 0) return Take<double>();
    return Take<std::uint16_t>() / 1000.0;
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t at_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Reader reader(data, size);
  static const int kRates[] = {8000, 44100, 48000, 0, -1, 192000};
  ToneSynth synth(kRates[reader.Take<std::uint8_t>() % 6]);
  double now = 0;
  std::vector<std::int16_t> block;
  for (int command = 0; command < 64 && !reader.empty(); ++command) {
    switch (reader.Take<std::uint8_t>() % 4) {
      case 0: {
        const auto voice = reader.Take<std::uint8_t>() & 1 ? ToneSynth::Voice::Window : ToneSynth::Voice::Program;
        const int frequency = reader.Take<std::int32_t>();
        const double start = reader.Seconds();
        const double duration = reader.Seconds();
        synth.Schedule(voice, frequency, start, duration, now);
        break;
      }
      case 1: {
        std::vector<float> clip(reader.Take<std::uint8_t>() * 16u);
        for (float& sample : clip) sample = static_cast<float>(reader.Take<std::int8_t>()) / 64;
        if (reader.Take<std::uint8_t>() == 0) clip.push_back(reader.Take<float>());
        synth.PlayClip(reader.Seconds(), std::move(clip), now);
        break;
      }
      case 2: {
        const int frames = reader.Take<std::uint16_t>() % 4097;
        block.assign(static_cast<std::size_t>(frames) + 1, 12345);
        synth.Render(block.data(), frames, now);
        for (int i = 0; i < frames; ++i)
          Require(block[static_cast<std::size_t>(i)] >= -32767, "a sample below the 16-bit range");
        Require(block.back() == 12345, "Render wrote past the block");
        now += frames / 48000.0;
        break;
      }
      default:
        now = reader.Seconds();
        break;
    }
  }
  return 0;
}
