// The digits of binary floating-point numbers, worked out exactly with whole numbers: the
// shortest decimal that reads back as the number (Steele and White's, Burger and Dybvig's
// free-format digit generation on big integers) and the correctly rounded fixed-point
// text. Both give the digits of the C++ and C libraries without their long-double arithmetic,
// which the browser's C library does in software.
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <string>

#include "display/number_format.h"

namespace fourierlab {
namespace {

// A non-negative whole number of up to 1,536 bits, enough for the scaled values of every
// double (about 1,080 bits at most): 32-bit words, least significant first.
class BigNumber {
 public:
  explicit BigNumber(std::uint64_t value = 0) {
    while (value != 0) {
      words_[size_++] = static_cast<std::uint32_t>(value);
      value >>= 32;
    }
  }

  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t product = static_cast<std::uint64_t>(words_[i]) * factor + carry;
      words_[i] = static_cast<std::uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) words_[size_++] = static_cast<std::uint32_t>(carry);
  }

  void MultiplyByPowerOfTen(int exponent) {
    for (; exponent >= 9; exponent -= 9) MultiplyBy(1000000000);
    static constexpr std::uint32_t kPowers[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    if (exponent > 0) MultiplyBy(kPowers[exponent]);
  }

  void ShiftLeft(int bits) {
    if (size_ == 0) return;
    const int wordShift = bits / 32;
    const int bitShift = bits % 32;
    if (bitShift != 0) {
      std::uint32_t carry = 0;
      for (int i = 0; i < size_; ++i) {
        const std::uint32_t word = words_[i];
        words_[i] = (word << bitShift) | carry;
        carry = word >> (32 - bitShift);
      }
      if (carry != 0) words_[size_++] = carry;
    }
    if (wordShift != 0) {
      for (int i = size_ - 1; i >= 0; --i) words_[i + wordShift] = words_[i];
      for (int i = 0; i < wordShift; ++i) words_[i] = 0;
      size_ += wordShift;
    }
  }

  void Add(const BigNumber& other) {
    std::uint64_t carry = 0;
    const int size = std::max(size_, other.size_);
    for (int i = 0; i < size; ++i) {
      const std::uint64_t sum = static_cast<std::uint64_t>(i < size_ ? words_[i] : 0) +
                                (i < other.size_ ? other.words_[i] : 0) + carry;
      words_[i] = static_cast<std::uint32_t>(sum);
      carry = sum >> 32;
    }
    size_ = size;
    if (carry != 0) words_[size_++] = static_cast<std::uint32_t>(carry);
  }

  // Subtracts `other`, which is not larger.
  void Subtract(const BigNumber& other) {
    std::int64_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
      std::int64_t difference = static_cast<std::int64_t>(words_[i]) - (i < other.size_ ? other.words_[i] : 0) - borrow;
      borrow = difference < 0 ? 1 : 0;
      if (difference < 0) difference += std::int64_t{1} << 32;
      words_[i] = static_cast<std::uint32_t>(difference);
    }
    while (size_ > 0 && words_[size_ - 1] == 0) --size_;
  }

  friend int Compare(const BigNumber& a, const BigNumber& b) {
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (int i = a.size_ - 1; i >= 0; --i) {
      if (a.words_[i] != b.words_[i]) return a.words_[i] < b.words_[i] ? -1 : 1;
    }
    return 0;
  }

  // a + b compared with c.
  friend int CompareSum(const BigNumber& a, const BigNumber& b, const BigNumber& c) {
    BigNumber sum = a;
    sum.Add(b);
    return Compare(sum, c);
  }

 private:
  std::array<std::uint32_t, 48> words_{};
  int size_ = 0;
};

// The shortest digits of the positive finite number significand * 2^exponent whose
// neighbours lie half a step either side, or a quarter step below when `closerBelow`; a
// decimal exactly half way reads back as the number when `even`. value = 0.digits * 10^point.
void ShortestDigits(std::uint64_t significand, int exponent, bool closerBelow, bool even, std::string& digits,
                    int& point) {
  // value = r / s; the gaps to the neighbours' half way points are below / s and above / s.
  BigNumber r(significand), s(1), below(1), above(1);
  const int scale = closerBelow ? 2 : 1;
  r.ShiftLeft(scale);
  s.ShiftLeft(scale);
  above.ShiftLeft(scale - 1);
  if (exponent >= 0) {
    r.ShiftLeft(exponent);
    below.ShiftLeft(exponent);
    above.ShiftLeft(exponent);
  } else {
    s.ShiftLeft(-exponent);
  }
  // The first digit's place from the logarithm, one either way, then made exact.
  const double approximate = std::log10(static_cast<double>(significand)) + exponent * 0.30102999566398120;
  int k = static_cast<int>(std::ceil(approximate - 1e-10));
  if (k >= 0) {
    s.MultiplyByPowerOfTen(k);
  } else {
    r.MultiplyByPowerOfTen(-k);
    below.MultiplyByPowerOfTen(-k);
    above.MultiplyByPowerOfTen(-k);
  }
  // (r + above) / s must lie in (0.1, 1], or [0.1, 1) when a half way point counts.
  const auto tooHigh = [&] {
    const int c = CompareSum(r, above, s);
    return even ? c >= 0 : c > 0;
  };
  while (tooHigh()) {
    s.MultiplyBy(10);
    ++k;
  }
  for (;;) {
    BigNumber tenfold = r;
    tenfold.Add(above);
    tenfold.MultiplyBy(10);
    const int c = Compare(tenfold, s);
    if (even ? c >= 0 : c > 0) break;
    r.MultiplyBy(10);
    below.MultiplyBy(10);
    above.MultiplyBy(10);
    --k;
  }
  point = k;
  digits.clear();
  for (;;) {
    r.MultiplyBy(10);
    below.MultiplyBy(10);
    above.MultiplyBy(10);
    int digit = 0;
    while (Compare(r, s) >= 0) {
      r.Subtract(s);
      ++digit;
    }
    const int lowCompare = Compare(r, below);
    const bool low = even ? lowCompare <= 0 : lowCompare < 0;
    const int highCompare = CompareSum(r, above, s);
    const bool high = even ? highCompare >= 0 : highCompare > 0;
    if (!low && !high) {
      digits += static_cast<char>('0' + digit);
      continue;
    }
    if (low && high) {
      // Both the digit and the next are in reach: the nearer, an exact tie to the even one.
      BigNumber twice = r;
      twice.Add(r);
      const int c = Compare(twice, s);
      if (c > 0 || (c == 0 && digit % 2 == 1)) ++digit;
    } else if (high) {
      ++digit;
    }
    // A last digit that carried into the one before.
    while (digit == 10) {
      if (digits.empty()) {
        digit = 1;
        ++point;
        break;
      }
      digit = digits.back() - '0' + 1;
      digits.pop_back();
    }
    digits += static_cast<char>('0' + digit);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    return;
  }
}

template <typename T>
std::string Shortest(T value) {
  static_assert(std::numeric_limits<T>::is_iec559 && std::numeric_limits<T>::radix == 2);
  constexpr int kDigits = std::numeric_limits<T>::digits;  // of the significand, the hidden bit included
  constexpr int kLowestExponent = std::numeric_limits<T>::min_exponent - kDigits;  // of the smallest subnormal
  std::string text = std::signbit(value) ? "-" : "";
  if (!std::isfinite(value)) return text + (std::isnan(value) ? "nan" : "inf");
  if (value == 0) return text + "0e+00";
  int exponent = 0;
  const T fraction = std::frexp(std::fabs(value), &exponent);  // in [0.5, 1)
  exponent -= kDigits;
  auto significand = static_cast<std::uint64_t>(std::ldexp(fraction, kDigits));
  if (exponent < kLowestExponent) {  // a subnormal
    significand >>= kLowestExponent - exponent;
    exponent = kLowestExponent;
  }
  const bool closerBelow = significand == (std::uint64_t{1} << (kDigits - 1)) && exponent > kLowestExponent;
  std::string digits;
  int point = 0;
  ShortestDigits(significand, exponent, closerBelow, significand % 2 == 0, digits, point);
  text += digits[0];
  if (digits.size() > 1) {
    text += '.';
    text.append(digits, 1);
  }
  const int scientific = point - 1;
  text += scientific < 0 ? "e-" : "e+";
  const std::string exponentDigits = std::to_string(scientific < 0 ? -scientific : scientific);
  if (exponentDigits.size() < 2) text += '0';
  return text + exponentDigits;
}

}  // namespace

std::string ShortestScientific(float value) { return Shortest(value); }
std::string ShortestScientific(double value) { return Shortest(value); }

std::string FixedDecimals(double value, int decimals) {
  static constexpr std::uint64_t kPowers[] = {1, 10, 100, 1000};
  const bool small = std::isfinite(value) && std::fabs(value) < 0x1p53;
  if (decimals < 0 || decimals > 3 || !small) {
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
  }
  // |value| = significand * 2^exponent, and times 10^decimals a whole number below 2^63.
  int exponent = 0;
  const double fraction = std::frexp(std::fabs(value), &exponent);
  exponent -= 53;
  const std::uint64_t scaled = static_cast<std::uint64_t>(std::ldexp(fraction, 53)) * kPowers[decimals];
  std::uint64_t whole = 0;
  if (exponent >= 0) {
    whole = scaled << exponent;  // |value| < 2^53: the exponent is 0 here
  } else if (exponent > -64) {
    const int shift = -exponent;
    whole = scaled >> shift;
    const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    if (rest > half || (rest == half && whole % 2 == 1)) ++whole;
  }  // else below 2^-11 of the last place: 0
  std::string text = std::signbit(value) ? "-" : "";
  text += std::to_string(whole / kPowers[decimals]);
  if (decimals > 0) {
    std::string fractionDigits = std::to_string(whole % kPowers[decimals]);
    text += '.';
    text.append(static_cast<std::size_t>(decimals) - fractionDigits.size(), '0');
    text += fractionDigits;
  }
  return text;
}

}  // namespace fourierlab
