#include "files/picture_files.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <queue>
#include <stdexcept>
#include <utility>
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
// run of the byte before it, or a byte of its own, in one deflate block whose codes are
// made for the picture's own counts of them. That takes a fraction of the time of a
// general compressor, for files of about the size of its fastest level.

// A code of deflate, bits in the order they are written (the first bit of a code is its
// lowest).
struct Code {
  std::uint16_t bits;
  std::uint8_t length;
};

constexpr std::uint16_t Reversed(unsigned code, int length) {
  unsigned reversed = 0;
  for (int k = 0; k < length; ++k) reversed |= ((code >> k) & 1u) << (length - 1 - k);
  return static_cast<std::uint16_t>(reversed);
}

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

// The length code (0 to 28, symbol 257 + code) of a length of 3 to 258.
constexpr std::array<std::uint8_t, kLongestMatch + 1> kLengthCodes = [] {
  std::array<std::uint8_t, kLongestMatch + 1> table{};
  for (int length = kShortestMatch; length <= kLongestMatch; ++length) {
    int index = 28;
    while (kLengthBase[static_cast<std::size_t>(index)] > length) --index;
    table[static_cast<std::size_t>(length)] = static_cast<std::uint8_t>(index);
  }
  return table;
}();

// The distance code (0 to 29) of a distance of 1 to 32768.
int DistanceCode(int distance) {
  int index = 29;
  while (kDistanceBase[static_cast<std::size_t>(index)] > distance) --index;
  return index;
}

constexpr int kLiteralSymbols = 286;  // literals, the end of the block and 29 length codes
constexpr int kLongestCode = 15;

// Code lengths of at most 15 bits for symbols of the given counts (0: not used), by
// Huffman's method; counts are halved until the longest code fits.
std::array<int, kLiteralSymbols> CodeLengths(std::array<std::uint32_t, kLiteralSymbols> counts) {
  std::array<int, kLiteralSymbols> lengths{};
  for (;;) {
    // Nodes 0 to 285 are the symbols, the rest are joined pairs.
    std::vector<std::uint64_t> weight(counts.begin(), counts.end());
    std::vector<int> parent(kLiteralSymbols, -1);
    using Entry = std::pair<std::uint64_t, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<>> queue;
    for (int symbol = 0; symbol < kLiteralSymbols; ++symbol)
      if (counts[static_cast<std::size_t>(symbol)] > 0) queue.push({counts[static_cast<std::size_t>(symbol)], symbol});
    while (queue.size() > 1) {
      const Entry first = queue.top();
      queue.pop();
      const Entry second = queue.top();
      queue.pop();
      const int joined = static_cast<int>(weight.size());
      weight.push_back(first.first + second.first);
      parent.push_back(-1);
      parent[static_cast<std::size_t>(first.second)] = joined;
      parent[static_cast<std::size_t>(second.second)] = joined;
      queue.push({first.first + second.first, joined});
    }
    int longest = 0;
    for (int symbol = 0; symbol < kLiteralSymbols; ++symbol) {
      int depth = 0;
      if (counts[static_cast<std::size_t>(symbol)] > 0) {
        for (int node = symbol; parent[static_cast<std::size_t>(node)] >= 0;
             node = parent[static_cast<std::size_t>(node)])
          ++depth;
        depth = std::max(depth, 1);
      }
      lengths[static_cast<std::size_t>(symbol)] = depth;
      longest = std::max(longest, depth);
    }
    if (longest <= kLongestCode) return lengths;
    for (std::uint32_t& count : counts) count = count == 0 ? 0 : count / 2 + 1;
  }
}

// The canonical codes of code lengths, bits in the order they are written.
template <std::size_t kSymbols>
std::array<Code, kSymbols> CanonicalCodes(const std::array<int, kSymbols>& lengths) {
  std::array<int, kLongestCode + 1> perLength{};
  for (int length : lengths) ++perLength[static_cast<std::size_t>(length)];
  perLength[0] = 0;
  std::array<unsigned, kLongestCode + 1> next{};
  unsigned code = 0;
  for (int length = 1; length <= kLongestCode; ++length) {
    code = (code + static_cast<unsigned>(perLength[static_cast<std::size_t>(length - 1)])) << 1;
    next[static_cast<std::size_t>(length)] = code;
  }
  std::array<Code, kSymbols> codes{};
  for (std::size_t symbol = 0; symbol < kSymbols; ++symbol) {
    const int length = lengths[symbol];
    if (length == 0) continue;
    codes[symbol] = {Reversed(next[static_cast<std::size_t>(length)]++, length), static_cast<std::uint8_t>(length)};
  }
  return codes;
}

// How many of the first `limit` bytes at `a` equal those at `b`: eight at a time, and
// sixteen at a time once the first eight are equal (a copy is then mostly long).
inline std::size_t MatchLength(const std::uint8_t* a, const std::uint8_t* b, std::size_t limit) {
  std::size_t n = 0;
  if constexpr (std::endian::native == std::endian::little) {
    const auto differenceAt = [&](std::size_t at) {
      std::uint64_t x = 0, y = 0;
      std::memcpy(&x, a + at, 8);
      std::memcpy(&y, b + at, 8);
      return x ^ y;
    };
    if (limit >= 8) {
      if (const std::uint64_t d = differenceAt(0); d != 0) return static_cast<std::size_t>(std::countr_zero(d) / 8);
      n = 8;
      for (; n + 16 <= limit; n += 16)
        if ((differenceAt(n) | differenceAt(n + 8)) != 0) break;
      for (; n + 8 <= limit; n += 8)
        if (const std::uint64_t d = differenceAt(n); d != 0) return n + static_cast<std::size_t>(std::countr_zero(d) / 8);
    }
  }
  while (n < limit && a[n] == b[n]) ++n;
  return n;
}

// Bits into bytes, the first bit the lowest of its byte, into room made beforehand: up
// to 32 bits a call, handed on four bytes at a time.
class BitWriter {
 public:
  explicit BitWriter(std::uint8_t* out) : out_(out) {}
  void Put(std::uint32_t bits, int count) {
    pending_ |= static_cast<std::uint64_t>(bits) << filled_;
    filled_ += count;
    if (filled_ >= 32) {
      for (int k = 0; k < 4; ++k) *out_++ = static_cast<std::uint8_t>(pending_ >> (8 * k));
      pending_ >>= 32;
      filled_ -= 32;
    }
  }
  // Up to the next whole byte; where the bytes end.
  std::uint8_t* Finish() {
    for (; filled_ > 0; filled_ -= 8, pending_ >>= 8) *out_++ = static_cast<std::uint8_t>(pending_);
    filled_ = 0;
    return out_;
  }

 private:
  std::uint8_t* out_;
  std::uint64_t pending_ = 0;
  int filled_ = 0;
};

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(value >> shift));
}

// A chunk of `type` with `data`, its length before it and its CRC after it.
void WriteChunk(OutputFile& file, const char (&type)[5], const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> framing;
  PutBigEndian(framing, static_cast<std::uint32_t>(data.size()));
  file.Write(framing.data(), framing.size());
  file.Write(type, 4);
  file.Write(data.data(), data.size());
  // (zlib answers its starting value when handed no buffer, as an empty vector has none.)
  uLong crc = crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef*>(type), 4);
  if (!data.empty()) crc = crc32(crc, data.data(), static_cast<uInt>(data.size()));
  framing.clear();
  PutBigEndian(framing, static_cast<std::uint32_t>(crc));
  file.Write(framing.data(), framing.size());
}

// One piece of the data: a byte of its own, or a copy of `length` bytes from one row up
// or from the byte before; the kind in the two bits above the byte or the length.
class Piece {
 public:
  enum Kind : std::uint16_t { Literal, Up, Run };
  Piece(Kind kind, std::size_t value) : bits_(static_cast<std::uint16_t>(kind << 9 | value)) {}
  Kind kind() const { return static_cast<Kind>(bits_ >> 9); }
  std::size_t value() const { return bits_ & 511u; }  // the byte, or the length

 private:
  std::uint16_t bits_;
};

// The Adler-32 checksum of the data, taken a row at a time: a row of n bytes b[k] adds
// its sum to the first half, and to the second n times the first half and the sum of
// (n - k) b[k]. A row's two sums are those of the row above, changed where its bytes
// differ, so they cost only the bytes that are not copied from above.
class RowChecksum {
 public:
  explicit RowChecksum(std::size_t length) : length_(static_cast<std::uint32_t>(length)) {}
  // Byte k of this row is `now` where the row above has `before`. The sums of a row (at
  // most 2,561 bytes) fit in 32 bits, so the changes are added modulo 2^32.
  void Change(std::size_t k, std::uint8_t before, std::uint8_t now) {
    const std::uint32_t change = std::uint32_t{now} - std::uint32_t{before};
    sum_ += change;
    weighted_ += (length_ - static_cast<std::uint32_t>(k)) * change;
  }
  // This row, into the checksum.
  void Add() {
    high_ = (high_ + std::uint64_t{length_} * low_ + weighted_) % kBase;
    low_ = (low_ + sum_) % kBase;
  }
  std::uint32_t value() const { return static_cast<std::uint32_t>(high_ << 16 | low_); }

 private:
  static constexpr std::uint64_t kBase = 65521;
  std::uint64_t low_ = 1, high_ = 0;
  std::uint32_t length_;
  std::uint32_t sum_ = 0, weighted_ = 0;
};

// The `count` colour numbers at `pixels` as bytes of two pixels each, the left one high.
void PackPixels(const std::uint8_t* pixels, std::size_t count, std::uint8_t* packed) {
  for (std::size_t x = 0; x < count / 2; ++x)
    packed[x] = static_cast<std::uint8_t>((pixels[2 * x] & 15) << 4 | (pixels[2 * x + 1] & 15));
}

// The zlib stream of the picture's rows (a filter byte 0 and the packed pixels each).
std::vector<std::uint8_t> CompressRows(const Canvas& canvas, std::size_t scale) {
  const std::size_t width = kCanvasWidth * scale;
  const std::size_t stride = 1 + width / 2;
  // The row above and this row, one after the other, as the data has them.
  std::vector<std::uint8_t> rows(2 * stride);
  std::uint8_t* const above = rows.data();
  std::uint8_t* const row = rows.data() + stride;
  // A line of the canvas with every pixel `scale` times.
  std::vector<std::uint8_t> wide(scale > 1 ? width : 0);
  // The row above the first is taken as zeros.
  RowChecksum checksum(stride);
  const auto& pixels = canvas.pixels();
  std::vector<Piece> pieces;
  pieces.reserve(8192);
  std::array<std::uint32_t, kLiteralSymbols> counts{};
  counts[256] = 1;  // the end of the block
  std::size_t ups = 0, runs = 0;
  const auto copy = [&](Piece::Kind kind, std::size_t length) {
    pieces.emplace_back(kind, length);
    ++counts[257 + std::size_t{kLengthCodes[length]}];
    ++(kind == Piece::Up ? ups : runs);
  };
  std::size_t rowsWritten = 0;
  for (std::size_t y = 0; y < kCanvasHeight; ++y) {
    const std::uint8_t* line = pixels.data() + y * kCanvasWidth;
    // A line of the canvas like the one above it gives the same row of data again.
    const bool repeated = y > 0 && std::memcmp(line, line - kCanvasWidth, kCanvasWidth) == 0;
    if (!repeated) {
      // Two neighbours make one byte; a scaled picture's line is widened first.
      row[0] = 0;
      if (scale == 1) {
        PackPixels(line, width, row + 1);
      } else {
        for (std::size_t x = 0; x < kCanvasWidth; ++x) std::fill_n(wide.begin() + x * scale, scale, line[x]);
        PackPixels(wide.data(), width, row + 1);
      }
    }
    for (std::size_t repeat = 0; repeat < scale; ++repeat, ++rowsWritten) {
      // Matches stay inside the row; they may reach back into the row above. Each
      // position takes the longer of the copy from above and the run, the copy when they
      // are as long, and a byte of its own when neither reaches three bytes.
      std::size_t i = 0;
      const bool likeAbove = rowsWritten > 0 && (repeated || repeat > 0);
      if (likeAbove) {
        // A row like the one above: at every position the copy from above reaches as far
        // as a copy may.
        for (; stride - i >= kShortestMatch; i += std::min<std::size_t>(kLongestMatch, stride - i))
          copy(Piece::Up, std::min<std::size_t>(kLongestMatch, stride - i));
      }
      while (i < stride) {
        const std::size_t limit = std::min<std::size_t>(kLongestMatch, stride - i);
        const std::uint8_t* here = row + i;
        const std::size_t up = rowsWritten > 0 ? MatchLength(here, here - stride, limit) : 0;
        const std::size_t run = up < limit && (rowsWritten > 0 || i > 0) ? MatchLength(here, here - 1, limit) : 0;
        const std::size_t length = std::max(up, run);
        if (length < kShortestMatch) {
          pieces.emplace_back(Piece::Literal, here[0]);
          ++counts[here[0]];
          checksum.Change(i, above[i], here[0]);
          ++i;
          continue;
        }
        if (up >= run) {
          copy(Piece::Up, length);
        } else {
          copy(Piece::Run, length);
          for (std::size_t k = i; k < i + length; ++k) checksum.Change(k, above[k], row[k]);
        }
        i += length;
      }
      checksum.Add();
      if (!likeAbove) std::copy(row, row + stride, above);
    }
  }
  // One block with codes of its own: the literal and length codes from the counts; the
  // two distances, 1 (code 0) and one row (code upCode), one bit each.
  const std::array<Code, kLiteralSymbols> codes = CanonicalCodes(CodeLengths(counts));
  const int upCode = DistanceCode(static_cast<int>(stride));
  const auto upExtra =
      static_cast<std::uint32_t>(static_cast<int>(stride) - kDistanceBase[static_cast<std::size_t>(upCode)]);
  const std::uint32_t upBits = 1u | upExtra << 1;
  const int upCount = 1 + kDistanceExtra[static_cast<std::size_t>(upCode)];
  // The block's length in bits: its header with the 19 lengths of the code of lengths and
  // the lengths of the two codes, then every piece's code with its extra bits and distance.
  std::size_t blockBits = 3 + 5 + 5 + 4 + 19 * 3 + 4 * (kLiteralSymbols + static_cast<std::size_t>(upCode) + 1) +
                          ups * static_cast<std::size_t>(upCount) + runs;
  for (std::size_t symbol = 0; symbol < kLiteralSymbols; ++symbol) {
    const std::size_t extra = symbol > 256 ? static_cast<std::size_t>(kLengthExtra[symbol - 257]) : 0;
    blockBits += counts[symbol] * (codes[symbol].length + extra);
  }
  // The two bytes before the block and the four of the checksum after it.
  std::vector<std::uint8_t> stream(2 + (blockBits + 7) / 8 + 4);
  stream[0] = 0x78;  // deflate with a 32 KB window; no dictionary
  stream[1] = 0x01;
  BitWriter bits(stream.data() + 2);
  bits.Put(1, 1);  // the last block
  bits.Put(2, 2);  // with codes of its own
  bits.Put(kLiteralSymbols - 257, 5);
  bits.Put(static_cast<std::uint32_t>(upCode), 5);  // distance codes 0 to upCode
  bits.Put(19 - 4, 4);                            // all 19 lengths of the code of lengths
  // The code of the code lengths: 0 to 15 four bits each, no repeats (16 to 18).
  constexpr std::array<int, 19> kLengthOrder = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
  for (int symbol : kLengthOrder) bits.Put(symbol < 16 ? 4 : 0, 3);
  const auto putLength = [&bits](int length) { bits.Put(Reversed(static_cast<unsigned>(length), 4), 4); };
  for (const Code& code : codes) putLength(code.length);
  for (int distance = 0; distance <= upCode; ++distance) putLength(distance == 0 || distance == upCode ? 1 : 0);
  for (const Piece piece : pieces) {
    if (piece.kind() == Piece::Literal) {
      const Code code = codes[piece.value()];
      bits.Put(code.bits, code.length);
      continue;
    }
    const std::size_t lengthCode = kLengthCodes[piece.value()];
    const Code code = codes[257 + lengthCode];
    const auto extra = static_cast<std::uint32_t>(piece.value() - static_cast<std::size_t>(kLengthBase[lengthCode]));
    bits.Put(code.bits | extra << code.length, code.length + kLengthExtra[lengthCode]);
    if (piece.kind() == Piece::Up) {
      bits.Put(upBits, upCount);
    } else {
      bits.Put(0, 1);
    }
  }
  const Code end = codes[256];
  bits.Put(end.bits, end.length);
  std::uint8_t* const checksumAt = bits.Finish();
  // Every bit counted beforehand is written, and no more.
  if (checksumAt != stream.data() + stream.size() - 4) throw std::logic_error("the picture's block is not its length");
  for (int k = 0; k < 4; ++k) checksumAt[k] = static_cast<std::uint8_t>(checksum.value() >> (24 - 8 * k));
  return stream;
}

bool WriteRows(OutputFile& file, const Canvas& canvas, int scale) {
  const auto s = static_cast<std::size_t>(scale);
  constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  file.Write(kSignature, sizeof kSignature);
  std::vector<std::uint8_t> header;
  PutBigEndian(header, static_cast<std::uint32_t>(kCanvasWidth * s));
  PutBigEndian(header, static_cast<std::uint32_t>(kCanvasHeight * s));
  header.insert(header.end(), {4, 3, 0, 0, 0});  // 4 bits, palette, deflate, no filter method, no interlace
  WriteChunk(file, "IHDR", header);
  std::vector<std::uint8_t> palette;
  for (int c = 0; c < 16; ++c) {
    const Rgb rgb = canvas.Displayed(Colour(c));
    palette.insert(palette.end(), {rgb.r, rgb.g, rgb.b});
  }
  WriteChunk(file, "PLTE", palette);
  WriteChunk(file, "IDAT", CompressRows(canvas, s));
  WriteChunk(file, "IEND", {});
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
    if (error)
      *error = Filled(target.messages.texts().fileCannotWrite,
                      {{"file", target.path}, {"reason", target.messages.texts().fileNotEncoded}});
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
