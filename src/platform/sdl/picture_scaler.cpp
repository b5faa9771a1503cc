#include "platform/sdl/picture_scaler.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace fourierlab {
namespace {

std::uint32_t Pixel(const Rgb& rgb, const PixelLayout& layout) {
  return std::uint32_t{rgb.r} << layout.redShift | std::uint32_t{rgb.g} << layout.greenShift |
         std::uint32_t{rgb.b} << layout.blueShift | layout.opaque;
}

}  // namespace

void PictureScaler::Arrange(const PictureRect& place, bool smooth) {
  place_ = place;
  scale_ = 0;
  columns_.clear();
  rows_.clear();
  if (place.width <= 0 || place.height <= 0) return;
  const int scale = place.width / kCanvasWidth;
  if (scale >= 1 && place.width == scale * kCanvasWidth && place.height == scale * kCanvasHeight) {
    scale_ = scale;
    return;
  }
  const int enlargement = smooth ? EnlargementBefore(place) : 1;
  columns_ = Taps(place.width, kCanvasWidth, enlargement, smooth);
  rows_ = Taps(place.height, kCanvasHeight, enlargement, smooth);
}

std::vector<PictureScaler::Tap> PictureScaler::Taps(int outputLength, int canvasLength, int enlargement,
                                                    bool smooth) {
  std::vector<Tap> taps(static_cast<std::size_t>(outputLength));
  const long long enlarged = static_cast<long long>(canvasLength) * enlargement;
  for (int u = 0; u < outputLength; ++u) {
    Tap& tap = taps[static_cast<std::size_t>(u)];
    if (!smooth) {
      // The canvas pixel under the middle of the output pixel.
      const long long at = (2LL * u + 1) * canvasLength / (2LL * outputLength);
      tap.first = tap.second = static_cast<int>(std::min<long long>(at, canvasLength - 1));
      tap.weight = 0;
      continue;
    }
    // The middle of the output pixel on the enlarged picture, in 256ths of its pixels,
    // between the middles of the two enlarged pixels around it.
    const long long at = std::max((2LL * u + 1) * enlarged * 256 / (2LL * outputLength) - 128, 0LL);
    const long long left = std::min(at / 256, enlarged - 1);
    const long long right = std::min(left + 1, enlarged - 1);
    tap.first = static_cast<int>(left / enlargement);
    tap.second = static_cast<int>(right / enlargement);
    tap.weight = tap.first == tap.second ? 0 : static_cast<int>(at % 256);
  }
  return taps;
}

void PictureScaler::Reach(const std::vector<Tap>& taps, int from, int to, int* begin, int* end) {
  // Both taps only grow along the output.
  const auto first = std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return t.second < from; });
  const auto last = std::partition_point(first, taps.end(), [&](const Tap& t) { return t.first < to; });
  *begin = static_cast<int>(first - taps.begin());
  *end = static_cast<int>(last - taps.begin());
}

PictureRect PictureScaler::Draw(const Canvas& canvas, const CanvasRect& part, const PixelLayout& layout,
                                const PixelArea& area) const {
  const int x0 = std::clamp(part.x, 0, kCanvasWidth);
  const int x1 = std::clamp(part.x + part.width, x0, kCanvasWidth);
  const int y0 = std::clamp(part.y, 0, kCanvasHeight);
  const int y1 = std::clamp(part.y + part.height, y0, kCanvasHeight);
  if (x0 == x1 || y0 == y1 || place_.width <= 0 || place_.height <= 0) return {};
  if (place_.x < 0 || place_.y < 0 || place_.x + place_.width > area.width || place_.y + place_.height > area.height)
    return {};
  std::array<Rgb, 16> rgb{};
  std::array<std::uint32_t, 16> palette{};
  for (int c = 0; c < 16; ++c) {
    rgb[static_cast<std::size_t>(c)] = canvas.Displayed(c);
    palette[static_cast<std::size_t>(c)] = Pixel(rgb[static_cast<std::size_t>(c)], layout);
  }
  const std::uint8_t* source = canvas.pixels().data();
  const auto pitch = static_cast<std::ptrdiff_t>(area.pitch);

  if (scale_ > 0) {
    const int s = scale_;
    const std::size_t rowBytes = static_cast<std::size_t>(x1 - x0) * static_cast<std::size_t>(s) * sizeof(std::uint32_t);
    for (int y = y0; y < y1; ++y) {
      std::uint32_t* out = area.pixels + (place_.y + static_cast<std::ptrdiff_t>(y) * s) * pitch + place_.x +
                           static_cast<std::ptrdiff_t>(x0) * s;
      const std::uint8_t* in = source + static_cast<std::ptrdiff_t>(y) * kCanvasWidth;
      if (s == 1) {
        for (int x = x0; x < x1; ++x) *out++ = palette[in[x] & 15u];
        continue;
      }
      std::uint32_t* o = out;
      for (int x = x0; x < x1; ++x) {
        const std::uint32_t value = palette[in[x] & 15u];
        for (int k = 0; k < s; ++k) *o++ = value;
      }
      for (int k = 1; k < s; ++k) std::memcpy(out + k * pitch, out, rowBytes);
    }
    return {place_.x + x0 * s, place_.y + y0 * s, (x1 - x0) * s, (y1 - y0) * s};
  }

  int u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  Reach(columns_, x0, x1, &u0, &u1);
  Reach(rows_, y0, y1, &v0, &v1);
  for (int v = v0; v < v1; ++v) {
    const Tap& row = rows_[static_cast<std::size_t>(v)];
    const std::uint8_t* upper = source + static_cast<std::ptrdiff_t>(row.first) * kCanvasWidth;
    const std::uint8_t* lower = source + static_cast<std::ptrdiff_t>(row.second) * kCanvasWidth;
    std::uint32_t* out = area.pixels + (place_.y + static_cast<std::ptrdiff_t>(v)) * pitch + place_.x;
    for (int u = u0; u < u1; ++u) {
      const Tap& column = columns_[static_cast<std::size_t>(u)];
      const unsigned a = upper[column.first] & 15u, b = upper[column.second] & 15u;
      const unsigned c = lower[column.first] & 15u, d = lower[column.second] & 15u;
      if (a == b && a == c && a == d) {
        out[u] = palette[a];
        continue;
      }
      const int wx = column.weight, wy = row.weight;
      const auto mix = [&](std::uint8_t Rgb::*channel) {
        const int top = rgb[a].*channel * (256 - wx) + rgb[b].*channel * wx;
        const int bottom = rgb[c].*channel * (256 - wx) + rgb[d].*channel * wx;
        return static_cast<std::uint8_t>((top * (256 - wy) + bottom * wy + 32768) >> 16);
      };
      out[u] = Pixel({mix(&Rgb::r), mix(&Rgb::g), mix(&Rgb::b)}, layout);
    }
  }
  return {place_.x + u0, place_.y + v0, u1 - u0, v1 - v0};
}

std::vector<PictureRect> PictureScaler::PaintBorders(const PixelLayout& layout, const PixelArea& area) const {
  const int right = place_.x + place_.width;
  const int bottom = place_.y + place_.height;
  std::vector<PictureRect> borders;
  for (const PictureRect& r : {PictureRect{0, 0, area.width, place_.y},
                               PictureRect{0, bottom, area.width, area.height - bottom},
                               PictureRect{0, place_.y, place_.x, place_.height},
                               PictureRect{right, place_.y, area.width - right, place_.height}}) {
    if (r.width <= 0 || r.height <= 0) continue;
    for (int y = r.y; y < r.y + r.height; ++y) {
      std::uint32_t* out = area.pixels + static_cast<std::ptrdiff_t>(y) * area.pitch + r.x;
      std::fill(out, out + r.width, layout.opaque);
    }
    borders.push_back(r);
  }
  return borders;
}

}  // namespace fourierlab
