/*
 * Writes a canvas as a PNG and sound as a WAV file, each first under a temporary name beside its
 * target. Only a file that was written and closed without error is renamed over the target, so a
 * failed write leaves an older file there as it was. RenderTones prepares the samples WriteWav
 * takes, laying down the tones first and mixing the clips on top.
 */
#include "frontends/headless/picture_files.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace fourierlab {
namespace {

// The WAV file holds at most an hour; longer scripts keep their first hour of sound.
constexpr double kMaxWavSeconds = 3600;
// A square wave at a third of full scale is loud enough and leaves room for mixing.
constexpr std::int16_t kToneLevel = 10000;

std::string TemporaryName(const std::string& path) {
  // Same folder as the target, because a rename cannot cross file systems. Process 812 writes
  // a.png as a.png.tmp812, so two processes do not share a file.
  return path + ".tmp" + std::to_string(::getpid());
}

bool Finish(const std::string& temporary, const std::string& path, std::string* error) {
  if (std::rename(temporary.c_str(), path.c_str()) != 0) {
    // Built before std::remove, which may change errno.
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return false;
  }
  return true;
}

// libpng reports errors by longjmp; nothing here changes after setjmp.
//
// The picture is written as it is held: 16 colour numbers, 4 bits a pixel, with their
// colours as the palette, so every reader shows the same colours. Without row filters
// (they do not help a palette picture) and at the fastest compression level the file
// takes a few milliseconds and half the bytes of an RGB one.
bool WriteRows(std::FILE* file, const Canvas& canvas) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // An error in one of the libpng calls below comes back here with a value other than zero.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kCanvasWidth, kCanvasHeight, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int c = 0; c < 16; ++c) {
    const Rgb rgb = canvas.Displayed(c);
    palette[c] = {rgb.r, rgb.g, rgb.b};
  }
  png_set_PLTE(png, info, palette, 16);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  // Two pixels share a byte, so the canvas width has to be even.
  std::vector<png_byte> row(kCanvasWidth / 2);
  const auto& pixels = canvas.pixels();
  for (int y = 0; y < kCanvasHeight; ++y) {
    const std::uint8_t* line = pixels.data() + static_cast<std::size_t>(y) * kCanvasWidth;
    for (int x = 0; x < kCanvasWidth / 2; ++x) {
      // The left pixel takes the high four bits: colours 3 and 10 give 0x3A. The mask keeps each
      // number within the 16 palette entries.
      row[static_cast<std::size_t>(x)] = static_cast<png_byte>((line[2 * x] & 15) << 4 | (line[2 * x + 1] & 15));
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool WritePng(const std::string& path, const Canvas& canvas, std::string* error) {
  const std::string temporary = TemporaryName(path);
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  bool ok = WriteRows(file, canvas);
  // Closing writes out what is still buffered, so a full disk may show only here.
  if (std::fclose(file) != 0) ok = false;
  if (!ok) {
    if (error) *error = "cannot write " + path;
    std::remove(temporary.c_str());
    return false;
  }
  return Finish(temporary, path, error);
}

std::vector<std::int16_t> RenderTones(const std::vector<ToneRecord>& tones, double lengthSeconds,
                                      const std::vector<SoundClip>& clips) {
  // A length that is negative or not finite counts as 0; tones and clips then set the end.
  double end = std::isfinite(lengthSeconds) ? std::max(lengthSeconds, 0.0) : 0.0;
  // Sound that outlasts the run is kept: with a length of 2 s, a tone of 1 s starting at 1.5 s
  // moves the end to 2.5 s.
  for (const ToneRecord& tone : tones) end = std::max(end, tone.startSeconds + tone.durationSeconds);
  for (const SoundClip& clip : clips)
    end = std::max(end, clip.startSeconds + static_cast<double>(clip.samples.size()) / kWavSampleRate);
  end = std::min(end, kMaxWavSeconds);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(std::ceil(end * kWavSampleRate)), 0);
  for (const ToneRecord& tone : tones) {
    // Clamping before rounding keeps the index in range; a tone wholly after the end gets first
    // equal to last and writes nothing.
    const auto first = static_cast<std::size_t>(std::llround(std::clamp(tone.startSeconds, 0.0, end) * kWavSampleRate));
    const auto last = static_cast<std::size_t>(
        std::llround(std::clamp(tone.startSeconds + tone.durationSeconds, 0.0, end) * kWavSampleRate));
    for (std::size_t i = first; i < last && i < samples.size(); ++i) {
      // Counted from the tone's own start, so each tone begins with its high half. At 44100
      // samples a second, 441 Hz gives 50 samples high, then 50 low.
      const double phase = std::fmod(static_cast<double>(i - first) * tone.frequencyHz / kWavSampleRate, 1.0);
      // Set, not added: where tones overlap, the later one in the list replaces the earlier.
      samples[i] = phase < 0.5 ? kToneLevel : static_cast<std::int16_t>(-kToneLevel);
    }
  }
  for (const SoundClip& clip : clips) {
    const auto first = static_cast<std::size_t>(std::llround(std::clamp(clip.startSeconds, 0.0, end) * kWavSampleRate));
    for (std::size_t i = 0; i < clip.samples.size() && first + i < samples.size(); ++i) {
      // Clips are added to what is there: over a tone at 10000, a sample of 0.5 gives 26383, and
      // one of 1.0 would give 42767 and is held at 32767.
      const double mixed = samples[first + i] + 32767.0 * clip.samples[i];
      samples[first + i] = static_cast<std::int16_t>(std::clamp(mixed, -32768.0, 32767.0));
    }
  }
  return samples;
}

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, std::string* error) {
  const std::string temporary = TemporaryName(path);
  std::FILE* file = std::fopen(temporary.c_str(), "wb");
  if (!file) {
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    return false;
  }
  // WAV numbers have their lowest byte first; shifting gives that order on any machine. 1000
  // becomes E8 03 00 00.
  auto put32 = [file](std::uint32_t v) {
    const unsigned char b[4] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8),
                                static_cast<unsigned char>(v >> 16), static_cast<unsigned char>(v >> 24)};
    std::fwrite(b, 1, 4, file);
  };
  auto put16 = [file](std::uint16_t v) {
    const unsigned char b[2] = {static_cast<unsigned char>(v), static_cast<unsigned char>(v >> 8)};
    std::fwrite(b, 1, 2, file);
  };
  // Two bytes a sample; the hour RenderTones allows stays far below the 32-bit limit.
  const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
  std::fwrite("RIFF", 1, 4, file);
  // The size leaves out the 8 bytes up to and including itself: 36 more header bytes, then the
  // data.
  put32(36 + dataBytes);
  std::fwrite("WAVEfmt ", 1, 8, file);
  put32(16);
  put16(1);  // PCM
  put16(1);  // mono
  put32(kWavSampleRate);
  // Bytes a second, bytes a sample and bits a sample follow from 16-bit mono; another format
  // changes all three.
  put32(kWavSampleRate * 2);
  put16(2);
  put16(16);
  std::fwrite("data", 1, 4, file);
  put32(dataBytes);
  // The cast keeps the bits: -10000 becomes 55536, written as F0 D8.
  for (std::int16_t s : samples) put16(static_cast<std::uint16_t>(s));
  // The stream remembers an error from any earlier fwrite, so one test covers them all; it must
  // come before fclose ends the stream.
  const bool ok = !std::ferror(file);
  if (std::fclose(file) != 0 || !ok) {
    if (error) *error = "cannot write " + path;
    std::remove(temporary.c_str());
    return false;
  }
  return Finish(temporary, path, error);
}

}  // namespace fourierlab
