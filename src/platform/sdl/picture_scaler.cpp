/*
 * Turns canvas pixels, which are colour numbers, into 32-bit pixels of a drawing area. Arrange
 * comes first and settles the method: a whole-number scale kept in scale_, or tables of taps in
 * columns_ and rows_ that say which canvas pixels each output column and row shows. The drawing
 * methods only read this state. Draw, DrawParts and DrawRows convert their request into a range of
 * output pixels, and DrawBlock fills it in. Colours are looked up anew for each call, so a changed
 * palette needs no new Arrange.
 */
#include "platform/sdl/picture_scaler.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace fourierlab {
namespace {

std::uint32_t Pixel(const Rgb& rgb, const PixelLayout& layout) {
  // Each channel is widened to unsigned 32 bits before the shift; otherwise it would be promoted
  // to signed int, where a shift by 24 can reach the sign bit.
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
  // Both sides must match exactly. 1280 x 960 is scale 2 and needs no taps; 1440 x 1080 also
  // divides to 2 but is wider than 1280, so it goes on to the taps.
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
      // Halving 640 columns to 320 picks canvas columns 1, 3, 5 and so on. With both taps equal,
      // DrawBlock has nothing to mix across this direction.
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
    // Mixing happens only where the two enlarged pixels come from different canvas pixels, which
    // keeps the squares sharp inside. For 640 columns enlarged by 3 and shown on 1440, output
    // column 2 has at = 725: enlarged pixels 2 and 3, canvas columns 0 and 1, weight 213. Output
    // column 0 has at = 42, and both its pixels lie in canvas column 0, so its weight is 0.
    tap.weight = tap.first == tap.second ? 0 : static_cast<int>(at % 256);
  }
  return taps;
}

// An output pixel belongs to the range if either of its taps does, so the mixed pixels along the
// edge of a changed part are redrawn too. In the 640 to 1440 example, canvas column 1 alone
// reaches output columns 2 to 4. The binary searches rely on the taps being in rising order.
void PictureScaler::Reach(const std::vector<Tap>& taps, int from, int to, int* begin, int* end) {
  // Both taps only grow along the output.
  const auto first = std::partition_point(taps.begin(), taps.end(), [&](const Tap& t) { return t.second < from; });
  const auto last = std::partition_point(first, taps.end(), [&](const Tap& t) { return t.first < to; });
  *begin = static_cast<int>(first - taps.begin());
  *end = static_cast<int>(last - taps.begin());
}

PictureScaler::Colours PictureScaler::ColoursOf(const Canvas& canvas, const PixelLayout& layout) {
  Colours colours;
  // The packed pixels serve plain copying and the separate channels serve mixing. The 16 entries
  // match the mask of 15 that DrawBlock puts on each canvas byte.
  for (std::size_t c = 0; c < 16; ++c) {
    colours.rgb[c] = canvas.Displayed(Colour(static_cast<int>(c)));
    colours.pixel[c] = Pixel(colours.rgb[c], layout);
  }
  return colours;
}

// DrawPart and DrawRows draw nothing when this is false, since DrawBlock writes without checking
// limits itself.
bool PictureScaler::Fits(const PixelArea& area) const {
  return place_.width > 0 && place_.height > 0 && place_.x >= 0 && place_.y >= 0 &&
         place_.x + place_.width <= area.width && place_.y + place_.height <= area.height;
}

PictureRect PictureScaler::Draw(const Canvas& canvas, const CanvasRect& part, const PixelLayout& layout,
                                const PixelArea& area) const {
  return DrawPart(canvas, ColoursOf(canvas, layout), part, layout, area);
}

void PictureScaler::DrawParts(const Canvas& canvas, const std::vector<CanvasRect>& parts, const PixelLayout& layout,
                              const PixelArea& area, std::vector<PictureRect>& drawn) const {
  // Converted once here and shared by all the parts.
  const Colours colours = ColoursOf(canvas, layout);
  for (const CanvasRect& part : parts) {
    const PictureRect r = DrawPart(canvas, colours, part, layout, area);
    if (r.width > 0 && r.height > 0) drawn.push_back(r);
  }
}

PictureRect PictureScaler::DrawPart(const Canvas& canvas, const Colours& colours, const CanvasRect& part,
                                    const PixelLayout& layout, const PixelArea& area) const {
  const int x0 = std::clamp(part.x, 0, kCanvasWidth);
  // With x0 as the lower limit, a part outside the canvas or of negative width becomes empty
  // instead of running backwards.
  const int x1 = std::clamp(part.x + part.width, x0, kCanvasWidth);
  const int y0 = std::clamp(part.y, 0, kCanvasHeight);
  const int y1 = std::clamp(part.y + part.height, y0, kCanvasHeight);
  if (x0 == x1 || y0 == y1 || !Fits(area)) return {};
  if (scale_ > 0) {
    const int s = scale_;
    DrawBlock(canvas, colours, layout, area, x0 * s, x1 * s, y0 * s, y1 * s);
    return {place_.x + x0 * s, place_.y + y0 * s, (x1 - x0) * s, (y1 - y0) * s};
  }
  int u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  Reach(columns_, x0, x1, &u0, &u1);
  Reach(rows_, y0, y1, &v0, &v1);
  DrawBlock(canvas, colours, layout, area, u0, u1, v0, v1);
  return {place_.x + u0, place_.y + v0, u1 - u0, v1 - v0};
}

void PictureScaler::DrawRows(const Canvas& canvas, int firstRow, int endRow, const PixelLayout& layout,
                             const PixelArea& area) const {
  const int v0 = std::clamp(firstRow, 0, place_.height);
  const int v1 = std::clamp(endRow, v0, place_.height);
  if (v0 == v1 || !Fits(area)) return;
  // The rows may start and end inside an enlarged square; DrawBlock allows for that vertically.
  DrawBlock(canvas, ColoursOf(canvas, layout), layout, area, 0, place_.width, v0, v1);
}

void PictureScaler::DrawBlock(const Canvas& canvas, const Colours& colours, const PixelLayout& layout,
                              const PixelArea& area, int u0, int u1, int v0, int v1) const {
  const std::uint8_t* source = canvas.pixels().data();
  const auto pitch = static_cast<std::ptrdiff_t>(area.pitch);
  const auto& palette = colours.pixel;
  if (scale_ > 0) {
    // Whole squares: each canvas row is converted once, into the first of its output
    // rows, and copied into the others.
    const int s = scale_;
    const std::size_t rowBytes = static_cast<std::size_t>(u1 - u0) * sizeof(std::uint32_t);
    for (int v = v0; v < v1; ++v) {
      std::uint32_t* out = area.pixels + (place_.y + static_cast<std::ptrdiff_t>(v)) * pitch + place_.x + u0;
      // The first row of a block is converted even in the middle of a square, because the row
      // above it lies outside the block and may not be drawn yet, for instance when another thread
      // has it. At scale 3 a block from row 4 converts row 4, copies it to row 5 and converts
      // again at row 6.
      if (v != v0 && v % s != 0) {
        std::memcpy(out, out - pitch, rowBytes);
        continue;
      }
      const std::uint8_t* in = source + static_cast<std::ptrdiff_t>(v / s) * kCanvasWidth;
      if (s == 1) {
        for (int u = u0; u < u1; ++u) *out++ = palette[in[u] & 15u];
        continue;
      }
      if (s == 2) {
        for (int x = u0 / 2; x < u1 / 2; ++x) {
          const std::uint32_t value = palette[in[x] & 15u];
          out[0] = value;
          out[1] = value;
          out += 2;
        }
        continue;
      }
      // Columns u0 and u1 begin whole squares.
      for (int x = u0 / s; x < u1 / s; ++x) {
        const std::uint32_t value = palette[in[x] & 15u];
        for (int k = 0; k < s; ++k) *out++ = value;
      }
    }
    return;
  }
  for (int v = v0; v < v1; ++v) {
    const Tap& row = rows_[static_cast<std::size_t>(v)];
    const std::uint8_t* upper = source + static_cast<std::ptrdiff_t>(row.first) * kCanvasWidth;
    const std::uint8_t* lower = source + static_cast<std::ptrdiff_t>(row.second) * kCanvasWidth;
    // Here `out` stays at the picture's left edge and is indexed by u, whereas the whole-number
    // branch starts it at u0 and moves it along.
    std::uint32_t* out = area.pixels + (place_.y + static_cast<std::ptrdiff_t>(v)) * pitch + place_.x;
    for (int u = u0; u < u1; ++u) {
      const Tap& column = columns_[static_cast<std::size_t>(u)];
      const unsigned a = upper[column.first] & 15u, b = upper[column.second] & 15u;
      const unsigned c = lower[column.first] & 15u, d = lower[column.second] & 15u;
      // Four equal colours would mix to the same colour, so the packed pixel is used directly.
      if (a == b && a == c && a == d) {
        out[u] = palette[a];
        continue;
      }
      const int wx = column.weight, wy = row.weight;
      const auto mix = [&](std::uint8_t Rgb::*channel) {
        const auto& rgb = colours.rgb;
        // The weights add up to 256 in each direction, so to 65536 together; adding 32768 before
        // the shift by 16 rounds to the nearest value. Halfway between 0 and 255 with wy = 0, top
        // is 32640 and the result 128.
        const int top = rgb[a].*channel * (256 - wx) + rgb[b].*channel * wx;
        const int bottom = rgb[c].*channel * (256 - wx) + rgb[d].*channel * wx;
        return static_cast<std::uint8_t>((top * (256 - wy) + bottom * wy + 32768) >> 16);
      };
      out[u] = Pixel({mix(&Rgb::r), mix(&Rgb::g), mix(&Rgb::b)}, layout);
    }
  }
}

std::vector<PictureRect> PictureScaler::PaintBorders(const PixelLayout& layout, const PixelArea& area) const {
  const int right = place_.x + place_.width;
  const int bottom = place_.y + place_.height;
  std::vector<PictureRect> borders;
  // The strips above and below take the full width and those at the sides only the picture's
  // height, so no pixel is painted twice.
  for (const PictureRect& r : {PictureRect{0, 0, area.width, place_.y},
                               PictureRect{0, bottom, area.width, area.height - bottom},
                               PictureRect{0, place_.y, place_.x, place_.height},
                               PictureRect{right, place_.y, area.width - right, place_.height}}) {
    if (r.width <= 0 || r.height <= 0) continue;
    for (int y = r.y; y < r.y + r.height; ++y) {
      std::uint32_t* out = area.pixels + static_cast<std::ptrdiff_t>(y) * area.pitch + r.x;
      // The opaque bits alone leave all three channels at 0, which is black.
      std::fill(out, out + r.width, layout.opaque);
    }
    borders.push_back(r);
  }
  return borders;
}

}  // namespace fourierlab
