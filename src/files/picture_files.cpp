#include "files/picture_files.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "files/wav_stream.h"

namespace fourierlab {
namespace {

// The picture is written as it is held: 16 colour numbers, 4 bits a pixel, with their
// colours as the palette, so every reader shows the same colours; every row unfiltered.
// With `scale`, every pixel becomes a square of scale x scale pixels, so that a printed
// picture stays sharp.
//
// The compression is made for such pictures: a row mostly repeats the row above or runs
// of one byte, so each position of the data is either a copy of the bytes one row up, a
// run of the byte before it, or a byte of its own, coded with the fixed codes of the
// deflate format. That takes a fraction of the time of a general compressor, and the file
// stays a few times smaller than an RGB one.

// Deflate's fixed codes for literals, lengths and distances, bits in the order they are
// written (the first bit of a code is its lowest).
struct Code {
  std::uint16_t bits;
  std::uint8_t length;
};

constexpr std::uint16_t Reversed(unsigned code, int length) {
  unsigned reversed = 0;
  for (int k = 0; k < length; ++k) reversed |= ((code >> k) & 1u) << (length - 1 - k);
  return static_cast<std::uint16_t>(reversed);
}

constexpr std::array<Code, 288> kLiteralCodes = [] {
  std::array<Code, 288> codes{};
  for (unsigned symbol = 0; symbol < 288; ++symbol) {
    unsigned code = 0;
    int length = 0;
    if (symbol < 144) {
      code = 0x30 + symbol, length = 8;
    } else if (symbol < 256) {
      code = 0x190 + symbol - 144, length = 9;
    } else if (symbol < 280) {
      code = symbol - 256, length = 7;
    } else {
      code = 0xC0 + symbol - 280, length = 8;
    }
    codes[symbol] = {Reversed(code, length), static_cast<std::uint8_t>(length)};
  }
  return codes;
}();

constexpr std::array<int, 29> kLengthBase = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                             31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
constexpr std::array<int, 29> kLengthExtra = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                              2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
constexpr std::array<int, 30> kDistanceBase = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                               33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                               1025, 1537, 2049, 3073, 4097, 6145, 8193, 12289, 16385, 24577};
constexpr std::array<int, 30> kDistanceExtra = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                                6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};
constexpr int kLongestMatch = 258;
constexpr int kShortestMatch = 3;

// A length of 3 to 258 as its code and extra bits, all in one run of bits.
struct LengthBits {
  std::uint32_t bits;
  int count;
};

constexpr std::array<LengthBits, kLongestMatch + 1> kLengthBits = [] {
  std::array<LengthBits, kLongestMatch + 1> table{};
  for (int length = kShortestMatch; length <= kLongestMatch; ++length) {
    int index = 28;
    while (kLengthBase[static_cast<std::size_t>(index)] > length) --index;
    const Code code = kLiteralCodes[static_cast<std::size_t>(257 + index)];
    const int extra = kLengthExtra[static_cast<std::size_t>(index)];
    const auto value = static_cast<std::uint32_t>(length - kLengthBase[static_cast<std::size_t>(index)]);
    table[static_cast<std::size_t>(length)] = {code.bits | value << code.length, code.length + extra};
  }
  return table;
}();

// The code and extra bits of a distance of 1 to 32768.
LengthBits DistanceBits(int distance) {
  int index = 29;
  while (kDistanceBase[static_cast<std::size_t>(index)] > distance) --index;
  const auto value = static_cast<std::uint32_t>(distance - kDistanceBase[static_cast<std::size_t>(index)]);
  return {Reversed(static_cast<unsigned>(index), 5) | value << 5, 5 + kDistanceExtra[static_cast<std::size_t>(index)]};
}

// How many of the first `limit` bytes at `a` equal those at `b`, eight at a time.
std::size_t MatchLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t limit) {
  std::size_t n = 0;
  if constexpr (std::endian::native == std::endian::little) {
    for (; n + 8 <= limit; n += 8) {
      std::uint64_t x = 0, y = 0;
      std::memcpy(&x, a + n, 8);
      std::memcpy(&y, b + n, 8);
      if (x != y) return n + static_cast<std::size_t>(std::countr_zero(x ^ y) / 8);
    }
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

// Bits into bytes, the first bit the lowest of its byte.
class BitWriter {
 public:
  explicit BitWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void Put(std::uint32_t bits, int count) {
    pending_ |= static_cast<std::uint64_t>(bits) << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_.push_back(static_cast<std::uint8_t>(pending_));
      pending_ >>= 8;
      filled_ -= 8;
    }
  }
  // Up to the next whole byte.
  void Finish() {
    if (filled_ > 0) out_.push_back(static_cast<std::uint8_t>(pending_));
    pending_ = 0;
    filled_ = 0;
  }

 private:
  std::vector<std::uint8_t>& out_;
  std::uint64_t pending_ = 0;
  int filled_ = 0;
};

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char (&type)[5], const std::vector<std::uint8_t>& data) {
  PutBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(crc32(0L, Z_NULL, 0), out.data() + start, static_cast<uInt>(out.size() - start));
  PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

// The zlib stream of the picture's rows (a filter byte 0 and the packed pixels each).
std::vector<std::uint8_t> CompressRows(const Canvas& canvas, std::size_t scale) {
  const std::size_t width = kCanvasWidth * scale;
  const std::size_t stride = 1 + width / 2;
  std::vector<std::uint8_t> stream = {0x78, 0x01};  // deflate with a 32 KB window; no dictionary
  BitWriter bits(stream);
  bits.Put(1, 1);  // the last block
  bits.Put(1, 2);  // of fixed codes
  const LengthBits upDistance = DistanceBits(static_cast<int>(stride));
  const LengthBits runDistance = DistanceBits(1);
  // The row above and this row, one after the other, as the data has them.
  std::vector<std::uint8_t> rows(2 * stride);
  std::uint8_t* const above = rows.data();
  std::uint8_t* const row = rows.data() + stride;
  uLong adler = adler32(0L, Z_NULL, 0);
  const auto& pixels = canvas.pixels();
  std::size_t rowsWritten = 0;
  for (std::size_t y = 0; y < kCanvasHeight; ++y) {
    const std::uint8_t* line = pixels.data() + y * kCanvasWidth;
    row[0] = 0;
    if (scale == 1) {
      // At the picture's own size two neighbours make one byte; only a scaled picture
      // needs the division that finds each output pixel's source.
      for (std::size_t x = 0; x < width / 2; ++x)
        row[1 + x] = static_cast<std::uint8_t>((line[2 * x] & 15) << 4 | (line[2 * x + 1] & 15));
    } else {
      for (std::size_t x = 0; x < width / 2; ++x) {
        const int left = line[(2 * x) / scale] & 15, right = line[(2 * x + 1) / scale] & 15;
        row[1 + x] = static_cast<std::uint8_t>(left << 4 | right);
      }
    }
    for (std::size_t repeat = 0; repeat < scale; ++repeat, ++rowsWritten) {
      adler = adler32(adler, row, static_cast<uInt>(stride));
      // Matches stay inside the row; they may reach back into the row above.
      for (std::size_t i = 0; i < stride;) {
        const std::size_t limit = std::min<std::size_t>(kLongestMatch, stride - i);
        const std::uint8_t* here = row + i;
        const std::size_t up = rowsWritten > 0 ? MatchLength(here, here - stride, limit) : 0;
        const std::size_t run = up < limit && (rowsWritten > 0 || i > 0) ? MatchLength(here, here - 1, limit) : 0;
        const std::size_t length = std::max(up, run);
        if (length < kShortestMatch) {
          const Code literal = kLiteralCodes[here[0]];
          bits.Put(literal.bits, literal.length);
          ++i;
          continue;
        }
        const LengthBits lengthBits = kLengthBits[length];
        bits.Put(lengthBits.bits, lengthBits.count);
        const LengthBits& distance = up >= run ? upDistance : runDistance;
        bits.Put(distance.bits, distance.count);
        i += length;
      }
      std::copy(row, row + stride, above);
    }
  }
  const Code end = kLiteralCodes[256];
  bits.Put(end.bits, end.length);
  bits.Finish();
  PutBigEndian(stream, static_cast<std::uint32_t>(adler));
  return stream;
}

bool WriteRows(OutputFile& file, const Canvas& canvas, int scale) {
  const auto s = static_cast<std::size_t>(scale);
  std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<std::uint8_t> header;
  PutBigEndian(header, static_cast<std::uint32_t>(kCanvasWidth * s));
  PutBigEndian(header, static_cast<std::uint32_t>(kCanvasHeight * s));
  header.insert(header.end(), {4, 3, 0, 0, 0});  // 4 bits, palette, deflate, no filter method, no interlace
  PutChunk(png, "IHDR", header);
  std::vector<std::uint8_t> palette;
  for (int c = 0; c < 16; ++c) {
    const Rgb rgb = canvas.Displayed(Colour(c));
    palette.insert(palette.end(), {rgb.r, rgb.g, rgb.b});
  }
  PutChunk(png, "PLTE", palette);
  PutChunk(png, "IDAT", CompressRows(canvas, s));
  PutChunk(png, "IEND", {});
  file.Write(png.data(), png.size());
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
