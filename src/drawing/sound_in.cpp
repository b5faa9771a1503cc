#include "drawing/sound_in.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstring>
#include <numbers>
#include <string_view>

namespace fourierlab {
namespace {

std::uint32_t Le32(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint32_t>(b[at]) | static_cast<std::uint32_t>(b[at + 1]) << 8 |
         static_cast<std::uint32_t>(b[at + 2]) << 16 | static_cast<std::uint32_t>(b[at + 3]) << 24;
}
std::uint16_t Le16(std::span<const std::uint8_t> b, std::size_t at) {
  return static_cast<std::uint16_t>(b[at] | b[at + 1] << 8);
}
bool IdIs(std::span<const std::uint8_t> b, std::size_t at, std::string_view id) {
  return at + 4 <= b.size() && std::memcmp(&b[at], id.data(), 4) == 0;
}

WaveReading Fails(SoundProblem problem, SoundFault fault) { return {std::nullopt, problem, fault}; }
WaveReading Fails(SoundProblem problem, SoundFault::Detail detail) { return Fails(problem, SoundFault{detail}); }
PeriodFinding NoPeriod(SoundProblem problem, SoundFault fault) { return {std::nullopt, problem, fault}; }
PeriodFinding NoPeriod(SoundProblem problem, SoundFault::Detail detail) { return NoPeriod(problem, SoundFault{detail}); }

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMostChannels = 64;
constexpr std::uint32_t kHighestSampleRate = 1000000;

// One sample of `bits` bits at `at`, from -1 to 1.
float SampleAt(std::span<const std::uint8_t> b, std::size_t at, bool isFloat, int bits) {
  if (isFloat) {
    if (bits == 32) {
      const std::uint32_t raw = Le32(b, at);
      float value;
      std::memcpy(&value, &raw, sizeof value);
      return std::isfinite(value) ? std::clamp(value, -1.0f, 1.0f) : 0.0f;
    }
    const std::uint64_t raw = static_cast<std::uint64_t>(Le32(b, at)) | static_cast<std::uint64_t>(Le32(b, at + 4)) << 32;
    double value;
    std::memcpy(&value, &raw, sizeof value);
    return std::isfinite(value) ? static_cast<float>(std::clamp(value, -1.0, 1.0)) : 0.0f;
  }
  switch (bits) {
    case 8: return (static_cast<float>(b[at]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(Le16(b, at))) / 32768.0f;
    case 24: {
      std::int32_t v = b[at] | b[at + 1] << 8 | b[at + 2] << 16;
      if (v & 0x800000) v -= 0x1000000;
      return static_cast<float>(v) / 8388608.0f;
    }
    default: return static_cast<float>(static_cast<double>(static_cast<std::int32_t>(Le32(b, at))) / 2147483648.0);
  }
}

// The sound at a fractional sample position, by windowed sinc interpolation (Lanczos,
// six samples either side): a straight line or a cubic between samples would dull the
// overtones of a low sample rate.
constexpr int kLanczosReach = 6;
double Sinc(double x) { return x == 0 ? 1 : std::sin(std::numbers::pi * x) / (std::numbers::pi * x); }
double SoundAt(const std::vector<double>& x, double position) {
  const double whole = std::floor(position);
  const long i = static_cast<long>(whole);
  const double t = position - whole;
  const auto size = static_cast<long>(x.size());
  double sum = 0;
  for (long j = i - kLanczosReach + 1; j <= i + kLanczosReach; ++j) {
    if (j < 0 || j >= size) continue;
    const double d = static_cast<double>(j - i) - t;
    sum += x[static_cast<std::size_t>(j)] * Sinc(d) * Sinc(d / kLanczosReach);
  }
  return sum;
}

// The projection of x[from, from + periods·period) onto harmonic k of `period`, with the
// angle counted from `origin`.
std::complex<double> Projection(const std::vector<double>& x, double origin, double from, double periods,
                                double period, int k) {
  std::complex<double> sum = 0;
  const auto first = static_cast<std::size_t>(std::max(0.0, std::ceil(from)));
  const auto end = static_cast<std::size_t>(std::clamp(std::floor(from + periods * period), 0.0, static_cast<double>(x.size())));
  for (std::size_t j = first; j < end; ++j) {
    const double angle = 2 * std::numbers::pi * k * (static_cast<double>(j) - origin) / period;
    sum += x[j] * std::complex<double>(std::cos(angle), -std::sin(angle));
  }
  return sum;
}

// Frames of 10 ms for finding the loud, steady part of a sound.
constexpr double kFrameSeconds = 0.010;
// Below this root mean square (-80 dB of full scale) a sound counts as silent.
constexpr double kSilentRms = 1e-4;
// A frame counts as loud at this part of the loudest frame's level or more.
constexpr double kLoudRatio = 0.3;
// The most of the loud stretch that the search looks at.
constexpr double kStretchSeconds = 0.3;
// The shortest sound that can show a period of the lowest fundamental twice.
constexpr double kShortestSeconds = 2 / kLowestFundamentalHz;
// A repetition this similar to the sound (normalised autocorrelation, 1 the same) is a
// period; the first peak this close to the best is taken, so that a period of two
// periods does not win (the method of McLeod and Wyvill).
constexpr double kClearPeriod = 0.6;
constexpr double kFirstPeakRatio = 0.9;

}  // namespace

WaveReading ReadWave(std::span<const std::uint8_t> bytes) {
  if (bytes.size() < 12 || !IdIs(bytes, 0, "RIFF") || !IdIs(bytes, 8, "WAVE"))
    return Fails(SoundProblem::NotWave, SoundFault::Detail::NoRiffHeader);
  bool haveFormat = false;
  std::uint16_t format = 0, channels = 0, bits = 0;
  std::uint32_t rate = 0;
  std::size_t dataAt = 0, dataSize = 0;
  bool haveData = false;
  std::size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::uint64_t size = Le32(bytes, at + 4);
    const std::size_t body = at + 8;
    const std::size_t available = bytes.size() - body;
    if (IdIs(bytes, at, "fmt ") && size >= 16 && available >= 16) {
      format = Le16(bytes, body);
      channels = Le16(bytes, body + 2);
      rate = Le32(bytes, body + 4);
      bits = Le16(bytes, body + 14);
      if (format == kFormatExtensible && size >= 26 && available >= 26) format = Le16(bytes, body + 24);
      haveFormat = true;
    } else if (IdIs(bytes, at, "data")) {
      // A recording that was cut off, or whose size was never written, holds what is there.
      dataAt = body;
      dataSize = static_cast<std::size_t>(std::min<std::uint64_t>(size, available));
      haveData = true;
      if (haveFormat) break;
    }
    at = static_cast<std::size_t>(std::min<std::uint64_t>(body + size + (size & 1), bytes.size()));
  }
  if (!haveFormat) return Fails(SoundProblem::NotWave, SoundFault::Detail::NoFormatChunk);
  if (!haveData) return Fails(SoundProblem::NotWave, SoundFault::Detail::NoDataChunk);
  const bool isFloat = format == kFormatFloat && (bits == 32 || bits == 64);
  const bool isPcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
  if (!isFloat && !isPcm)
    return Fails(SoundProblem::UnsupportedFormat,
                 SoundFault{.detail = SoundFault::Detail::SampleFormat, .format = format, .bits = bits});
  if (channels < 1 || channels > kMostChannels)
    return Fails(SoundProblem::UnsupportedFormat,
                 SoundFault{.detail = SoundFault::Detail::ChannelCount, .channels = channels});
  if (rate < 1000 || rate > kHighestSampleRate)
    return Fails(SoundProblem::UnsupportedFormat, SoundFault{.detail = SoundFault::Detail::SampleRate, .rate = rate});
  const std::size_t sampleBytes = bits / 8u;
  const std::size_t frameBytes = sampleBytes * channels;
  const std::size_t frames =
      std::min(dataSize / frameBytes, static_cast<std::size_t>(kMostSoundSeconds * static_cast<double>(rate)));
  MonoSound sound;
  sound.sampleRate = static_cast<int>(rate);
  sound.samples.resize(frames);
  for (std::size_t f = 0; f < frames; ++f) {
    float sum = 0;
    for (std::size_t c = 0; c < channels; ++c) sum += SampleAt(bytes, dataAt + f * frameBytes + c * sampleBytes, isFloat, bits);
    sound.samples[f] = sum / static_cast<float>(channels);
  }
  return {std::move(sound), SoundProblem::NotWave, {}};
}

PeriodFinding FindOnePeriod(const MonoSound& sound) {
  const double rate = sound.sampleRate;
  if (!(rate >= 1000) || sound.samples.size() < static_cast<std::size_t>(kShortestSeconds * rate))
    return NoPeriod(SoundProblem::TooShort, SoundFault::Detail::TooShort);

  // The loudest stretch of frames above a part of the loudest frame's level, and of it at
  // most kStretchSeconds from its middle: a note's start and its fading end stay out.
  const auto frame = static_cast<std::size_t>(std::max(1.0, kFrameSeconds * rate));
  const std::size_t frameCount = sound.samples.size() / frame;
  std::vector<double> levels(frameCount);
  double loudest = 0;
  for (std::size_t f = 0; f < frameCount; ++f) {
    double squares = 0;
    for (std::size_t j = f * frame; j < (f + 1) * frame; ++j) squares += double{sound.samples[j]} * sound.samples[j];
    levels[f] = std::sqrt(squares / static_cast<double>(frame));
    loudest = std::max(loudest, levels[f]);
  }
  if (!(loudest >= kSilentRms)) return NoPeriod(SoundProblem::Silent, SoundFault::Detail::Silent);
  std::size_t bestFrom = 0, bestLength = 0;
  for (std::size_t f = 0; f < frameCount;) {
    if (levels[f] < kLoudRatio * loudest) {
      ++f;
      continue;
    }
    std::size_t g = f;
    while (g < frameCount && levels[g] >= kLoudRatio * loudest) ++g;
    if (g - f > bestLength) {
      bestFrom = f;
      bestLength = g - f;
    }
    f = g;
  }
  const std::size_t most = static_cast<std::size_t>(kStretchSeconds / kFrameSeconds);
  if (bestLength > most) {
    bestFrom += (bestLength - most) / 2;
    bestLength = most;
  }
  const std::size_t from = bestFrom * frame;
  const std::size_t length = bestLength * frame;
  if (length < static_cast<std::size_t>(kShortestSeconds * rate))
    return NoPeriod(SoundProblem::TooShort, SoundFault::Detail::ShortSteadyTone);
  std::vector<double> x(sound.samples.begin() + static_cast<long>(from),
                        sound.samples.begin() + static_cast<long>(from + length));
  double mean = 0;
  for (double v : x) mean += v;
  mean /= static_cast<double>(x.size());
  for (double& v : x) v -= mean;

  // Normalised autocorrelation 2·r(τ) / m(τ) for the periods of the fundamentals sought.
  const auto maxLag = std::min(static_cast<std::size_t>(std::ceil(rate / kLowestFundamentalHz)), x.size() / 2);
  std::vector<double> nsdf(maxLag + 2, 0.0);
  for (std::size_t lag = 0; lag < nsdf.size(); ++lag) {
    double r = 0, m = 0;
    for (std::size_t j = 0; j + lag < x.size(); ++j) {
      r += x[j] * x[j + lag];
      m += x[j] * x[j] + x[j + lag] * x[j + lag];
    }
    nsdf[lag] = m > 0 ? 2 * r / m : 0;
  }
  // The highest point of each positive stretch after the first dip below zero.
  const auto minLag = static_cast<std::size_t>(std::floor(rate / kHighestFundamentalHz));
  std::vector<std::size_t> peaks;
  std::size_t lag = 1;
  while (lag < nsdf.size() && nsdf[lag] > 0) ++lag;
  while (lag + 1 < nsdf.size()) {
    while (lag + 1 < nsdf.size() && nsdf[lag] <= 0) ++lag;
    std::size_t top = lag;
    while (lag + 1 < nsdf.size() && nsdf[lag] > 0) {
      if (nsdf[lag] > nsdf[top]) top = lag;
      ++lag;
    }
    if (top >= minLag && top > 0 && top + 1 < nsdf.size() && nsdf[top] > 0) peaks.push_back(top);
  }
  double best = 0;
  for (std::size_t p : peaks) best = std::max(best, nsdf[p]);
  if (!(best >= kClearPeriod))
    return NoPeriod(SoundProblem::NoClearPeriod, SoundFault::Detail::NoClearPeriod);
  std::size_t chosen = 0;
  for (std::size_t p : peaks) {
    if (nsdf[p] >= kFirstPeakRatio * best) {
      chosen = p;
      break;
    }
  }
  // The peak between samples, through the parabola of its three points.
  const double left = nsdf[chosen - 1], middle = nsdf[chosen], right = nsdf[chosen + 1];
  const double bend = left - 2 * middle + right;
  double period = static_cast<double>(chosen) + (bend < 0 ? 0.5 * (left - right) / bend : 0.0);

  // Finer: the strongest low harmonic's phase in the first and in the second half of the
  // stretch; with the right period the two agree.
  for (int round = 0; round < 2; ++round) {
    const double half = std::floor(static_cast<double>(x.size()) / period / 2);
    if (half < 1) break;
    int strongest = 1;
    double strongestSize = 0;
    for (int k = 1; k <= 8 && k < period / 2; ++k) {
      const double size = std::abs(Projection(x, 0, 0, half, period, k));
      if (size > strongestSize) {
        strongestSize = size;
        strongest = k;
      }
    }
    const std::complex<double> first = Projection(x, 0, 0, half, period, strongest);
    const std::complex<double> second = Projection(x, 0, half * period, half, period, strongest);
    if (std::abs(first) == 0 || std::abs(second) == 0) break;
    const double turn = std::arg(second / first);  // -π to π
    period = 1 / (1 / period + turn / (2 * std::numbers::pi * strongest * half * period));
  }
  if (!std::isfinite(period) || period < 2 || period > static_cast<double>(x.size()) / 2)
    return NoPeriod(SoundProblem::NoClearPeriod, SoundFault::Detail::NoClearPeriod);

  // Start where the fundamental rises through zero, so that its phase reads 0.
  const double phase = std::arg(Projection(x, 0, 0, std::floor(static_cast<double>(x.size()) / period), period, 1));
  // The projection's angle is that of sin(ωt + φ) less 90°.
  double start = -(phase + std::numbers::pi / 2) / (2 * std::numbers::pi) * period;
  while (start < kLanczosReach) start += period;
  const double periods = std::floor((static_cast<double>(x.size()) - kLanczosReach - start) / period);
  if (periods < 1)
    return NoPeriod(SoundProblem::TooShort, SoundFault::Detail::ShortSteadyTone);

  // The periods averaged point by point, its mean taken away, its peak made 100.
  std::array<double, kCurvePoints> average{};
  for (int p = 0; p < static_cast<int>(periods); ++p) {
    for (int i = 0; i < kCurvePoints; ++i) {
      average[static_cast<std::size_t>(i)] += SoundAt(x, start + (p + static_cast<double>(i) / kCurvePoints) * period);
    }
  }
  double averageMean = 0;
  for (double& v : average) {
    v /= periods;
    averageMean += v;
  }
  averageMean /= kCurvePoints;
  double peak = 0;
  for (double& v : average) {
    v -= averageMean;
    peak = std::max(peak, std::fabs(v));
  }
  if (!(peak >= kSilentRms)) return NoPeriod(SoundProblem::Silent, SoundFault::Detail::Silent);
  SoundPeriod result;
  for (int i = 0; i < kCurvePoints; ++i) {
    result.heights[static_cast<std::size_t>(i)] = static_cast<float>(100 * average[static_cast<std::size_t>(i)] / peak);
  }
  result.fundamentalHz = rate / period;
  return {result, SoundProblem::NoClearPeriod, {}};
}

PeriodFinding PeriodOfWave(std::span<const std::uint8_t> bytes) {
  WaveReading reading = ReadWave(bytes);
  if (!reading.sound) return NoPeriod(reading.problem, reading.fault);
  return FindOnePeriod(*reading.sound);
}

}  // namespace fourierlab
