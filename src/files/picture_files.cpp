#include "files/picture_files.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "files/wav_stream.h"

namespace fourierlab {
namespace {

// libpng reports errors by longjmp; nothing here changes after setjmp.
void WriteBytes(png_structp png, png_bytep data, png_size_t size) {
  static_cast<OutputFile*>(png_get_io_ptr(png))->Write(data, size);
}

// The picture is written as it is held: 16 colour numbers, 4 bits a pixel, with their
// colours as the palette, so every reader shows the same colours. Without row filters
// (they do not help a palette picture) and at the fastest compression level the file
// takes a few milliseconds and half the bytes of an RGB one. With `scale`, every pixel
// becomes a square of scale x scale pixels, so that a printed picture stays sharp.
bool WriteRows(OutputFile& file, const Canvas& canvas, int scale) {
  const auto s = static_cast<std::size_t>(scale);
  const std::size_t width = kCanvasWidth * s;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  std::vector<png_byte> row(width / 2);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &file, WriteBytes, nullptr);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(kCanvasHeight * s), 4,
               PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color palette[16];
  for (int c = 0; c < 16; ++c) {
    const Rgb rgb = canvas.Displayed(Colour(c));
    palette[c] = {rgb.r, rgb.g, rgb.b};
  }
  png_set_PLTE(png, info, palette, 16);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 1);
  png_write_info(png, info);
  const auto& pixels = canvas.pixels();
  for (std::size_t y = 0; y < kCanvasHeight; ++y) {
    const std::uint8_t* line = pixels.data() + y * kCanvasWidth;
    // At the picture's own size two neighbours make one byte; only a scaled picture
    // needs the division that finds each output pixel's source.
    if (s == 1) {
      for (std::size_t x = 0; x < width / 2; ++x)
        row[x] = static_cast<png_byte>((line[2 * x] & 15) << 4 | (line[2 * x + 1] & 15));
    } else {
      for (std::size_t x = 0; x < width / 2; ++x) {
        const int left = line[(2 * x) / s] & 15, right = line[(2 * x + 1) / s] & 15;
        row[x] = static_cast<png_byte>(left << 4 | right);
      }
    }
    for (std::size_t repeat = 0; repeat < s; ++repeat) png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool EncodePng(OutputFile& file, const Canvas& canvas, int scale) {
  scale = std::clamp(scale, 1, kLargestPictureScale);
  return WriteRows(file, canvas, scale) && !file.Failed();
}

bool WritePng(const OutputTarget& target, const Canvas& canvas, std::string* error, int scale) {
  const auto file = OutputFile::Open(target, error);
  if (!file) return false;
  if (!EncodePng(*file, canvas, scale) && !file->Failed()) {
    if (error) *error = "cannot write " + target.path + ": the picture could not be encoded";
    return false;
  }
  return file->Commit(error);
}

bool WritePng(const std::string& path, const Canvas& canvas, std::string* error, int scale) {
  const auto target = ResolveOutputTarget(path, false, error);
  return target && WritePng(*target, canvas, error, scale);
}

std::vector<std::int16_t> RenderTones(const std::vector<ToneRecord>& tones, double lengthSeconds,
                                      const std::vector<SoundClip>& clips) {
  double end = std::isfinite(lengthSeconds) ? std::max(lengthSeconds, 0.0) : 0.0;
  for (const ToneRecord& tone : tones) end = std::max(end, tone.startSeconds + tone.durationSeconds);
  for (const SoundClip& clip : clips)
    end = std::max(end, clip.startSeconds + static_cast<double>(clip.samples.size()) / kWavSampleRate);
  end = std::min(end, kMaxWavSeconds);
  std::vector<std::int16_t> samples(static_cast<std::size_t>(std::ceil(end * kWavSampleRate)), 0);
  for (const ToneRecord& tone : tones) {
    const auto first = static_cast<std::size_t>(std::llround(std::clamp(tone.startSeconds, 0.0, end) * kWavSampleRate));
    const auto last = static_cast<std::size_t>(
        std::llround(std::clamp(tone.startSeconds + tone.durationSeconds, 0.0, end) * kWavSampleRate));
    for (std::size_t i = first; i < last && i < samples.size(); ++i) {
      const double phase = std::fmod(static_cast<double>(i - first) * tone.frequencyHz / kWavSampleRate, 1.0);
      samples[i] = phase < 0.5 ? kToneLevel : static_cast<std::int16_t>(-kToneLevel);
    }
  }
  for (const SoundClip& clip : clips) {
    const auto first = static_cast<std::size_t>(std::llround(std::clamp(clip.startSeconds, 0.0, end) * kWavSampleRate));
    for (std::size_t i = 0; i < clip.samples.size() && first + i < samples.size(); ++i) {
      const double mixed = samples[first + i] + 32767.0 * clip.samples[i];
      samples[first + i] = static_cast<std::int16_t>(std::clamp(mixed, -32768.0, 32767.0));
    }
  }
  return samples;
}

bool WriteWav(const std::string& path, const std::vector<std::int16_t>& samples, std::string* error) {
  const auto target = ResolveOutputTarget(path, false, error);
  if (!target) return false;
  auto file = OutputFile::Open(*target, error);
  if (!file) return false;
  WriteWavHeader(*file, samples.size());
  std::vector<unsigned char> bytes;
  bytes.reserve(samples.size() * 2);
  for (std::int16_t s : samples) {
    bytes.push_back(static_cast<unsigned char>(static_cast<std::uint16_t>(s)));
    bytes.push_back(static_cast<unsigned char>(static_cast<std::uint16_t>(s) >> 8));
  }
  file->Write(bytes.data(), bytes.size());
  return file->Commit(error);
}

}  // namespace fourierlab
