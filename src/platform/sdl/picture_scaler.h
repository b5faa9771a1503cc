#pragma once
// The picture drawn into the window's own pixels, a part at a time: sharp square pixels at
// a whole-number scale, the nearest canvas pixel in a window smaller than the picture, and
// in full screen whole-number squares followed by one smooth step to the filled height
// (sharp bilinear). A part drawn over an earlier picture gives the same pixels as the
// whole picture drawn afresh.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/canvas.h"
#include "platform/changed_area.h"
#include "platform/sdl/picture_fit.h"

namespace fourierlab {

// How a 32-bit pixel of the drawing area holds a colour: 8 bits a channel at these shifts,
// and the bits that make it opaque.
struct PixelLayout {
  int redShift = 16;
  int greenShift = 8;
  int blueShift = 0;
  std::uint32_t opaque = 0;
};

// A drawing area of 32-bit pixels, `pitch` pixels from the start of one row to the next.
struct PixelArea {
  std::uint32_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int pitch = 0;
};

class PictureScaler {
 public:
  // Prepares to draw the picture at `place`; `smooth` asks for the smooth step of full
  // screen where `place` is no whole-number scale of the picture.
  void Arrange(const PictureRect& place, bool smooth);
  const PictureRect& place() const { return place_; }

  // Draws the pixels of `canvas` that the part `part` of it reaches into `area`, which
  // holds `place` (Arrange), and returns the rectangle of the area it drew.
  PictureRect Draw(const Canvas& canvas, const CanvasRect& part, const PixelLayout& layout,
                   const PixelArea& area) const;
  // The same for several parts; appends the rectangles drawn to `drawn`.
  void DrawParts(const Canvas& canvas, const std::vector<CanvasRect>& parts, const PixelLayout& layout,
                 const PixelArea& area, std::vector<PictureRect>& drawn) const;
  // Draws rows [firstRow, endRow) of the whole picture, counted from the top of `place`;
  // calls for separate rows may run at the same time on several threads.
  void DrawRows(const Canvas& canvas, int firstRow, int endRow, const PixelLayout& layout,
                const PixelArea& area) const;
  // The parts of `area` beside the picture, painted black; returns them.
  std::vector<PictureRect> PaintBorders(const PixelLayout& layout, const PixelArea& area) const;

 private:
  // What an output column (or row) shows: canvas column `first`, mixed with `second` by
  // `weight` of 256.
  struct Tap {
    int first;
    int second;
    int weight;
  };
  struct Colours {
    std::array<Rgb, 16> rgb;
    std::array<std::uint32_t, 16> pixel;
  };
  static Colours ColoursOf(const Canvas& canvas, const PixelLayout& layout);
  // True when `place` lies inside the area.
  bool Fits(const PixelArea& area) const;
  PictureRect DrawPart(const Canvas& canvas, const Colours& colours, const CanvasRect& part,
                       const PixelLayout& layout, const PixelArea& area) const;
  // Draws output columns [u0, u1) of output rows [v0, v1), counted from `place`.
  void DrawBlock(const Canvas& canvas, const Colours& colours, const PixelLayout& layout, const PixelArea& area,
                 int u0, int u1, int v0, int v1) const;
  static std::vector<Tap> Taps(int outputLength, int canvasLength, int enlargement, bool smooth);
  // The output indices [begin, end) whose taps reach canvas indices [from, to).
  static void Reach(const std::vector<Tap>& taps, int from, int to, int* begin, int* end);

  PictureRect place_;
  int scale_ = 0;  // the whole-number scale, or 0 where taps choose the pixels
  std::vector<Tap> columns_;
  std::vector<Tap> rows_;
};

}  // namespace fourierlab
