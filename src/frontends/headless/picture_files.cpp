#include "frontends/headless/picture_files.h"

#include <png.h>

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "frontends/headless/wav_stream.h"

namespace fourierlab {
namespace {

// libpng reports errors by longjmp; nothing here changes after setjmp.
void WriteBytes(png_structp png, png_bytep data, png_size_t size) {
  static_cast<OutputFile*>(png_get_io_ptr(png))->Write(data, size);
}

bool WriteRows(OutputFile& file, const std::vector<std::uint8_t>& rgb) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_set_write_fn(png, &file, WriteBytes, nullptr);
  png_set_IHDR(png, info, kCanvasWidth, kCanvasHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < kCanvasHeight; ++y)
    png_write_row(png, rgb.data() + static_cast<std::size_t>(y) * kCanvasWidth * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool EncodePng(OutputFile& file, const Canvas& canvas) {
  std::vector<std::uint8_t> rgb;
  canvas.ToRgb(rgb);
  return WriteRows(file, rgb) && !file.Failed();
}

bool WritePng(const OutputTarget& target, const Canvas& canvas, std::string* error) {
  const auto file = OutputFile::Open(target, error);
  if (!file) return false;
  if (!EncodePng(*file, canvas) && !file->Failed()) {
    if (error) *error = "cannot write " + target.path + ": the picture could not be encoded";
    return false;
  }
  return file->Commit(error);
}

bool WritePng(const std::string& path, const Canvas& canvas, std::string* error) {
  const auto target = ResolveOutputTarget(path, false, error);
  return target && WritePng(*target, canvas, error);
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
