/*
 * Renders tones, clips and a loop into 16-bit samples and writes them block by block as time moves
 * on. The Add calls store sound, Advance renders what is settled, and Finish renders the rest,
 * fills in the sizes and commits the file. Both render through RenderTo, which moves written_
 * forward and never back. A sound must therefore be added before rendering passes its start, or
 * the part before written_ is lost.
 */
#include "files/wav_stream.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "files/picture_files.h"

namespace fourierlab {
namespace {

// About 0.19 seconds of sound; it bounds the working buffers even when Finish has a long stretch
// left to render.
constexpr std::size_t kBlockSamples = 8192;
// Sample positions of later sound are rounded from times at or after the present; they
// can land up to a sample before it, so the last two samples wait.
constexpr std::size_t kUnsettledSamples = 2;

// An hour is 158,760,000 samples, or 317,520,000 bytes, so the sizes Finish writes fit in 32 bits.
std::size_t MaxSamples() { return static_cast<std::size_t>(std::ceil(kMaxWavSeconds * kWavSampleRate)); }

// Clamping before rounding puts a negative time at sample 0 and a late one at the end; 0.5 seconds
// gives 22050.
std::size_t SampleAt(double seconds, double endSeconds) {
  return static_cast<std::size_t>(std::llround(std::clamp(seconds, 0.0, endSeconds) * kWavSampleRate));
}

// WAV wants the low byte first, whatever the machine's own order: 44100, which is 0xAC44, becomes
// 44 AC.
void Put16(unsigned char* at, std::uint16_t v) {
  at[0] = static_cast<unsigned char>(v);
  at[1] = static_cast<unsigned char>(v >> 8);
}

void Put32(unsigned char* at, std::uint32_t v) {
  Put16(at, static_cast<std::uint16_t>(v));
  Put16(at + 2, static_cast<std::uint16_t>(v >> 16));
}

}  // namespace

void WriteWavHeader(OutputFile& file, std::size_t sampleCount) {
  // The RIFF size counts the 36 header bytes after its own field plus two bytes a sample; this is
  // the largest count for which that sum still fits in 32 bits.
  const std::size_t most = (std::numeric_limits<std::uint32_t>::max() - 36) / 2;
  const auto dataBytes = sampleCount > most ? std::numeric_limits<std::uint32_t>::max()
                                            : static_cast<std::uint32_t>(sampleCount * 2);
  const auto riffBytes = sampleCount > most ? std::numeric_limits<std::uint32_t>::max() : 36 + dataBytes;
  unsigned char header[44];
  std::copy_n("RIFF", 4, header);
  Put32(header + 4, riffBytes);
  std::copy_n("WAVEfmt ", 8, header + 8);
  Put32(header + 16, 16);
  Put16(header + 20, 1);  // PCM
  Put16(header + 22, 1);  // mono
  Put32(header + 24, kWavSampleRate);
  Put32(header + 28, kWavSampleRate * 2);
  Put16(header + 32, 2);
  Put16(header + 34, 16);
  std::copy_n("data", 4, header + 36);
  Put32(header + 40, dataBytes);
  file.Write(header, sizeof header);
}

WavStream::WavStream(std::unique_ptr<OutputFile> file)
    : file_(std::move(file)), loop_(static_cast<int>(std::lround(kLoopCrossfadeSeconds * kWavSampleRate))) {
  // A stream that cannot seek back never learns its length: it says "as long as it goes".
  WriteWavHeader(*file_, file_->Seekable() ? 0 : std::numeric_limits<std::size_t>::max());
}

void WavStream::AddTone(const ToneRecord& tone) {
  endSeconds_ = std::max(endSeconds_, tone.startSeconds + tone.durationSeconds);
  tones_.push_back(tone);
}

// A clip's end counts once its length is final, since the next clip may still cut it. Counting the
// same clip twice does no harm, because the maximum stays the same.
void WavStream::FinishClip(const SoundClip& clip) {
  endSeconds_ = std::max(endSeconds_, clip.startSeconds + static_cast<double>(clip.samples.size()) / kWavSampleRate);
}

// A new clip cuts off the one before it: with a clip of 44100 samples at 1.0 seconds, a new one at
// 1.5 leaves it 22050. A new clip that starts no later than the old one empties it.
void WavStream::AddClip(double startSeconds, std::vector<float> samples) {
  if (!clips_.empty()) {
    SoundClip& previous = clips_.back();
    const double keptSeconds = std::max(0.0, startSeconds - previous.startSeconds);
    const auto kept = static_cast<std::size_t>(keptSeconds * kWavSampleRate);
    if (kept < previous.samples.size()) {
      previous.samples.resize(kept);
      previous.samples.shrink_to_fit();
    }
    FinishClip(previous);
  }
  clips_.push_back({startSeconds, std::move(samples)});
}

void WavStream::AddLoop(double startSeconds, std::vector<float> period) {
  // A NaN would pass through the clamp in SampleAt and have no sample position.
  if (!std::isfinite(startSeconds)) return;
  loop_.Change(static_cast<std::int64_t>(SampleAt(startSeconds, kMaxWavSeconds)), std::move(period));
}

void WavStream::Advance(double nowSeconds) {
  if (!std::isfinite(nowSeconds)) return;
  const double settled = std::floor(std::min(nowSeconds, kMaxWavSeconds) * kWavSampleRate);
  // With fewer than two samples the unsigned subtraction below would wrap round to a huge count.
  // At 1.0 seconds, rendering goes up to sample 44098.
  if (settled < static_cast<double>(kUnsettledSamples)) return;
  RenderTo(static_cast<std::size_t>(settled) - kUnsettledSamples);
}

void WavStream::RenderTo(std::size_t endSample) {
  endSample = std::min(endSample, MaxSamples());
  while (written_ < endSample) {
    const std::size_t begin = written_;
    const std::size_t end = std::min(endSample, begin + kBlockSamples);
    block_.assign(end - begin, 0);
    // Tones are set, not added, so where two overlap the later one in tones_ is heard. They must
    // come before the clips and the loop, which are mixed onto them.
    for (const ToneRecord& tone : tones_) {
      const std::size_t first = SampleAt(tone.startSeconds, kMaxWavSeconds);
      const std::size_t last = SampleAt(tone.startSeconds + tone.durationSeconds, kMaxWavSeconds);
      for (std::size_t i = std::max(first, begin); i < last && i < end; ++i) {
        // The phase is counted from the tone's own start, so the wave runs on unbroken across
        // blocks. At 441 Hz a period is 100 samples, 50 high and 50 low.
        const double phase = std::fmod(static_cast<double>(i - first) * tone.frequencyHz / kWavSampleRate, 1.0);
        block_[i - begin] = phase < 0.5 ? kToneLevel : static_cast<std::int16_t>(-kToneLevel);
      }
    }
    for (const SoundClip& clip : clips_) {
      const std::size_t first = SampleAt(clip.startSeconds, kMaxWavSeconds);
      for (std::size_t i = std::max(first, begin); i < first + clip.samples.size() && i < end; ++i) {
        const double mixed = block_[i - begin] + 32767.0 * clip.samples[i - first];
        // A full-scale clip over a high tone gives 42767, which is held at 32767 because it does
        // not fit in 16 bits.
        block_[i - begin] = static_cast<std::int16_t>(std::clamp(mixed, -32768.0, 32767.0));
      }
    }
    if (!loop_.SilentFrom(static_cast<std::int64_t>(begin))) {
      loopBlock_.assign(end - begin, 0.0f);
      loop_.MixInto(loopBlock_.data(), static_cast<std::int64_t>(begin), static_cast<int>(end - begin));
      for (std::size_t i = 0; i < block_.size(); ++i) {
        const double mixed = block_[i] + 32767.0 * loopBlock_[i];
        block_[i] = static_cast<std::int16_t>(std::clamp(mixed, -32768.0, 32767.0));
      }
    }
    bytes_.resize(block_.size() * 2);
    for (std::size_t i = 0; i < block_.size(); ++i) Put16(bytes_.data() + 2 * i, static_cast<std::uint16_t>(block_[i]));
    file_->Write(bytes_.data(), bytes_.size());
    written_ = end;

    // Sounds are dropped once written_ has passed their end; a clip reports its end first, as its
    // samples go with it.
    std::erase_if(tones_, [&](const ToneRecord& tone) {
      return SampleAt(tone.startSeconds + tone.durationSeconds, kMaxWavSeconds) <= written_;
    });
    std::erase_if(clips_, [&](const SoundClip& clip) {
      const bool done = SampleAt(clip.startSeconds, kMaxWavSeconds) + clip.samples.size() <= written_;
      if (done) FinishClip(clip);
      return done;
    });
  }
}

// The loop does not lengthen the file, since AddLoop leaves endSeconds_ alone. A part of a sample
// at the end is rounded up to a whole one.
bool WavStream::Finish(double lengthSeconds, std::string* error) {
  for (const SoundClip& clip : clips_) FinishClip(clip);
  double end = std::isfinite(lengthSeconds) ? std::max(lengthSeconds, 0.0) : 0.0;
  end = std::min(std::max(end, endSeconds_), kMaxWavSeconds);
  const auto total = static_cast<std::size_t>(std::ceil(end * kWavSampleRate));
  RenderTo(total);
  if (file_->Seekable()) {
    unsigned char size[4];
    // The sizes come from written_, not total, because Advance may already have gone past the
    // length asked for. One second gives 88236 here and 88200 for the data at byte 40.
    Put32(size, static_cast<std::uint32_t>(36 + written_ * 2));
    file_->WriteAt(4, size, 4);
    Put32(size, static_cast<std::uint32_t>(written_ * 2));
    file_->WriteAt(40, size, 4);
  }
  return file_->Commit(error);
}

}  // namespace fourierlab
