#pragma once
// The painter over the canvas: lines, boxes, points and curves, pixel text in the three
// fonts and the text grid. It draws and keeps nothing but the picture; it reads no key and
// keeps no time (that is the Display's half of the layer). Every position is x first and
// every drawing names its colour; the text grid alone prints in the current ink.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "display/font.h"
#include "display/text.h"
#include "platform/canvas.h"
#include "platform/colour.h"
#include "platform/geometry.h"

namespace fourierlab {

// Line styles: 16 bits, the highest first, one bit a pixel along the line.
inline constexpr std::uint16_t kSolid = 0xFFFF;
inline constexpr std::uint16_t kDotted = 0xAAAA;

class Painter {
 public:
  Painter() = default;
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  // --- Drawing ---------------------------------------------------------------------
  // Positions are always x first, then y; every drawing names its colour.
  // `ink` becomes the current ink of the text grid; with `background`, colour 0 shows
  // that display code.
  void SetColours(Colour ink);
  void SetColours(Colour ink, DisplayCode background);
  // Fills the canvas with colour 0 and puts the text cursor home.
  void ClearScreen();
  void DrawLine(Point from, Point to, Colour colour, std::uint16_t style = kSolid);
  // A curve with a height for every column: the same pixels as DrawLine from
  // (firstColumn + i, rows[i]) to (firstColumn + i + 1, rows[i + 1]) for every i up to
  // count - 2, in that order, in fewer steps where both ends lie on the canvas.
  void DrawColumnSteps(int firstColumn, const double* rows, int count, Colour colour);
  // The outline of `box`.
  void DrawBox(Rect box, Colour colour, std::uint16_t style = kSolid);
  void FillBox(Rect box, Colour colour);

  // A rectangle of the picture as it stands, for putting it back after something has been
  // drawn over it for a while (the information pages over any screen).
  struct CurveMark {
    int offset;              // y * kCanvasWidth + x
    std::uint8_t covered;    // the colour beneath the mark
    std::uint8_t drawn;      // the mark's colour
    std::uint8_t curve;      // which curve drew it (CurveMarksOf)
  };
  struct KeptArea {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    std::vector<std::uint8_t> pixels;
    std::vector<CurveMark> marks;
  };
  // The rectangle (x1, y1) to (x2, y2), both corners included, cut to the canvas.
  KeptArea KeepArea(int x1, int y1, int x2, int y2) const;
  void PutBackArea(const KeptArea& area);
  // The colour number of one pixel; 0 outside the canvas.
  Colour PixelColour(int x, int y) const;

  // The colour numbers of the box from (x1, y1) to (x2, y2), corners inside the canvas
  // and x1 <= x2, y1 <= y2, row by row; and the same box put back from them.
  std::vector<std::uint8_t> SaveBox(int x1, int y1, int x2, int y2) const;
  void RestoreBox(int x1, int y1, int x2, int y2, const std::vector<std::uint8_t>& saved);
  // The pixels one drawing sets, as runs within rows. A drawing whose pixels depend on
  // nothing but its arguments (it reads no pixel and has no poll point) is drawn again
  // by Replay with the same pixels, over whatever stands beneath.
  struct RecordedDrawing {
    struct Run {
      int offset;  // y * kCanvasWidth + x of its first pixel
      int count;
    };
    std::vector<Run> runs;
    std::vector<std::uint8_t> colours;  // the runs' colour numbers one after the other
  };
  // Draws with `draw` and returns the pixels it set.
  RecordedDrawing Record(const std::function<void()>& draw);
  void Replay(const RecordedDrawing& drawing);
  // Replay for a drawing whose first step was FillBox(box, ...): the box is painted over
  // as a whole and forgets the curve marks it covers, as that FillBox did.
  void ReplayAfterFill(const RecordedDrawing& drawing, Rect box);
  // Inline: the curves set many thousand points a pass.
  void SetPixel(Point at, Colour colour) {
    const int column = PixelColumn(at.x);
    if (column >= 0) SetPixelInColumn(column, at.y, colour);
  }
  // The canvas column SetPixel puts a point at abscissa x into, or -1 when it drops every
  // point there: a curve works it out once for all its points of one sample.
  static int PixelColumn(double x) {
    // The comparisons are false for NaN, so non-finite points fall out here too.
    if (!(x > -0.5 - 1e-9 && x < kCanvasWidth + 0.5)) return -1;
    const int px = RoundHalfEven(x);
    return px < kCanvasWidth ? px : -1;
  }
  // SetPixel(x, y, colour) for an x whose PixelColumn is `column` (not -1).
  void SetPixelInColumn(int column, double y, Colour colour) {
    if (!(y > -0.5 - 1e-9 && y < kCanvasHeight + 0.5)) return;
    const int py = RoundHalfEven(y);
    if (py < kCanvasHeight) PutCurvePixel(column, py, colour);
  }
  // The same for a y in single precision, in fewer steps where the processor rounds a
  // float to an integer in one: half to even in its default rounding mode, and NaN or a
  // value beyond the int range becomes INT_MIN, which is off the canvas like the rest.
  void SetCurvePoint(int column, float y, Colour colour) {
#if defined(__SSE__)
    const int py = _mm_cvtss_si32(_mm_set_ss(y));
    // Inside the plot rows (the common case) one comparison; the rest of the canvas notes
    // a mark. Unsigned arithmetic: INT_MIN for NaN wraps like any row beside the canvas.
    if (static_cast<unsigned>(py) - static_cast<unsigned>(firstPlotRow_) <=
        static_cast<unsigned>(lastPlotRow_ - firstPlotRow_)) {
      canvas_.Put(column, py, colour);
    } else if (static_cast<unsigned>(py) < static_cast<unsigned>(kCanvasHeight)) {
      PutCurveMark(py * kCanvasWidth + column, colour);
    }
#else
    SetPixelInColumn(column, y, colour);
#endif
  }
  // SetCurvePoint for a loop that keeps all it needs in locals: a point stored through
  // the painter would make the compiler read the painter's members again after each one,
  // since a pixel store may change any of them as far as it knows.
  class CurvePoints {
   public:
    explicit CurvePoints(Painter& painter)
        : pixels_(painter.canvas_.data()),
          painter_(&painter),
          firstPlotRow_(painter.firstPlotRow_),
          plotRowSpan_(static_cast<unsigned>(painter.lastPlotRow_ - painter.firstPlotRow_)),
          plotTop_(pixels_ + static_cast<std::ptrdiff_t>(firstPlotRow_) * kCanvasWidth) {}
    void Set(int column, float y, Colour colour) const {
#if defined(__SSE__)
      const int py = _mm_cvtss_si32(_mm_set_ss(y));
      if (static_cast<unsigned>(py) - static_cast<unsigned>(firstPlotRow_) <= plotRowSpan_) {
        pixels_[static_cast<std::size_t>(py * kCanvasWidth + column)] = static_cast<std::uint8_t>(colour.number());
      } else if (static_cast<unsigned>(py) < static_cast<unsigned>(kCanvasHeight)) {
        Mark(py * kCanvasWidth + column, colour);
      }
#else
      const double v = y;
      if (!(v > -0.5 - 1e-9 && v < kCanvasHeight + 0.5)) return;
      const int py = RoundHalfEven(v);
      if (py < kCanvasHeight) Put(column, py, colour);
#endif
    }

    // Set in two steps, for a loop of many points that makes no call while it stores: the
    // first stores the point if it falls inside the plot rows and says whether it falls on
    // the canvas outside them instead; the second, for such points, notes the mark. Marks
    // and the plain points of the plot rows never share a pixel, so a loop may store the
    // plain points of many samples first and then, only where one fell outside, go over
    // the same points once more for the marks in their order: the same pixels and marks as
    // Set for each point.
    bool SetInsidePlots(int column, float y, Colour colour) const {
#if defined(__SSE__)
      const int py = _mm_cvtss_si32(_mm_set_ss(y));
      if (static_cast<unsigned>(py) - static_cast<unsigned>(firstPlotRow_) <= plotRowSpan_) {
        // Unsigned: the row and column are inside the canvas, and the offset needs no
        // widening of its sign.
        pixels_[std::size_t{static_cast<unsigned>(py)} * kCanvasWidth + std::size_t{static_cast<unsigned>(column)}] =
            static_cast<std::uint8_t>(colour.number());
        return false;
      }
      return static_cast<unsigned>(py) < static_cast<unsigned>(kCanvasHeight);
#elif defined(__wasm__)
      const int py = WasmRow(y);
      if (py < 0) return false;
      if (static_cast<unsigned>(py - firstPlotRow_) > plotRowSpan_) return true;
      pixels_[static_cast<std::size_t>(py * kCanvasWidth + column)] = static_cast<std::uint8_t>(colour.number());
      return false;
#else
      const double v = y;
      if (!(v > -0.5 - 1e-9 && v < kCanvasHeight + 0.5)) return false;
      const int py = RoundHalfEven(v);
      if (py >= kCanvasHeight) return false;
      if (static_cast<unsigned>(py - firstPlotRow_) > plotRowSpan_) return true;
      pixels_[static_cast<std::size_t>(py * kCanvasWidth + column)] = static_cast<std::uint8_t>(colour.number());
      return false;
#endif
    }
#if defined(__SSE2__)
    // Set for four samples of three curves, for a loop that makes no call: curve k's rows
    // are the lanes of yk (sample j in lane j), rounded as Set rounds them, at the columns
    // in the lanes of `columns`. When all twelve points fall inside the plot rows and no
    // column is -1 it stores them sample by sample, the three curves in turn (Set's order
    // for the points one at a time), and returns true; otherwise it stores nothing and
    // returns false, for the caller to set those samples one by one.
    bool SetFourSamplesInsidePlots(__m128i columns, __m128 y1, Colour colour1, __m128 y2, Colour colour2, __m128 y3,
                                   Colour colour3) const {
      // The rows from the first plot row compared without sign, as signed numbers with the
      // sign bit flipped. NaN and rows beyond the range of an int convert to INT32_MIN,
      // which lands outside the plot rows too.
      const __m128i first = _mm_set1_epi32(firstPlotRow_);
      const __m128i flip = _mm_set1_epi32(static_cast<int>(0x80000000u));
      const __m128i span = _mm_xor_si128(_mm_set1_epi32(static_cast<int>(plotRowSpan_)), flip);
      const __m128i r1 = _mm_sub_epi32(_mm_cvtps_epi32(y1), first);
      const __m128i r2 = _mm_sub_epi32(_mm_cvtps_epi32(y2), first);
      const __m128i r3 = _mm_sub_epi32(_mm_cvtps_epi32(y3), first);
      const __m128i outside = _mm_or_si128(
          _mm_or_si128(_mm_cmpgt_epi32(_mm_xor_si128(r1, flip), span), _mm_cmpgt_epi32(_mm_xor_si128(r2, flip), span)),
          _mm_or_si128(_mm_cmpgt_epi32(_mm_xor_si128(r3, flip), span), columns));  // a column of -1: its sign bit
      if (_mm_movemask_ps(_mm_castsi128_ps(outside)) != 0) return false;
      // row · kCanvasWidth + column as one multiply-add of 16-bit halves: the row (inside
      // the plot rows) in the low half, the column in the high one.
      const __m128i rowColumn = _mm_set1_epi32(kCanvasWidth | (1 << 16));
      const __m128i high = _mm_slli_epi32(columns, 16);
      alignas(16) int at[3][4];
      _mm_store_si128(reinterpret_cast<__m128i*>(at[0]), _mm_madd_epi16(_mm_or_si128(r1, high), rowColumn));
      _mm_store_si128(reinterpret_cast<__m128i*>(at[1]), _mm_madd_epi16(_mm_or_si128(r2, high), rowColumn));
      _mm_store_si128(reinterpret_cast<__m128i*>(at[2]), _mm_madd_epi16(_mm_or_si128(r3, high), rowColumn));
      const auto c1 = static_cast<std::uint8_t>(colour1.number()), c2 = static_cast<std::uint8_t>(colour2.number()),
                 c3 = static_cast<std::uint8_t>(colour3.number());
      const auto put = [&](int j) {
        plotTop_[at[0][j]] = c1;
        plotTop_[at[1][j]] = c2;
        plotTop_[at[2][j]] = c3;
      };
      put(0);
      put(1);
      put(2);
      put(3);
      return true;
    }
#endif
    void SetOutsidePlots(int column, float y, Colour colour) const {
#if defined(__SSE__)
      const int py = _mm_cvtss_si32(_mm_set_ss(y));
      if (static_cast<unsigned>(py) - static_cast<unsigned>(firstPlotRow_) > plotRowSpan_ &&
          static_cast<unsigned>(py) < static_cast<unsigned>(kCanvasHeight)) {
        Mark(py * kCanvasWidth + column, colour);
      }
#elif defined(__wasm__)
      const int py = WasmRow(y);
      if (py >= 0 && static_cast<unsigned>(py - firstPlotRow_) > plotRowSpan_) Mark(py * kCanvasWidth + column, colour);
#else
      const double v = y;
      if (!(v > -0.5 - 1e-9 && v < kCanvasHeight + 0.5)) return;
      const int py = RoundHalfEven(v);
      if (py < kCanvasHeight && static_cast<unsigned>(py - firstPlotRow_) > plotRowSpan_)
        Mark(py * kCanvasWidth + column, colour);
#endif
    }

#if defined(__SSE2__)
    // SetInsidePlots for 16 samples of one curve at once: the canvas offsets
    // (row · kCanvasWidth + column) of the points it stores, row rows[j] rounded as Set
    // rounds at column columns[j], and -1 for the others (a column -1, or a row outside
    // the plot rows). The return value is a mask of the samples whose point it does not
    // store although their column is not -1: where it is not 0, the caller goes over
    // those points again with SetOutsidePlots, which notes the marks of those on the
    // canvas. `drawn` is DrawnColumns of the same columns.
    static __m128i DrawnColumns(const int* columns) {
      return _mm_cmpgt_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(columns)), _mm_set1_epi32(-1));
    }
    __m128i InsideOffsets(const int* columns, const __m128i* drawn, const float* rows, int* offsets) const {
      // The rounded row is compared, as in SetInsidePlots, so that a row a little above
      // the first plot row that rounds onto it is stored too. NaN and values beyond the
      // int range round to INT_MIN, below every plot row.
      const __m128i beforeFirst = _mm_set1_epi32(firstPlotRow_ - 1);
      const __m128i afterLast = _mm_set1_epi32(firstPlotRow_ + static_cast<int>(plotRowSpan_) + 1);
      const __m128i all = _mm_set1_epi32(-1);
      __m128i missed = _mm_setzero_si128();
      static_assert(kCanvasWidth == 512 + 128);
      for (int j = 0; j < kOffsetBlock; j += 4) {
        const __m128i py = _mm_cvtps_epi32(_mm_loadu_ps(rows + j));
        const __m128i column = _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + j));
        const __m128i inside = _mm_and_si128(_mm_cmpgt_epi32(py, beforeFirst), _mm_cmplt_epi32(py, afterLast));
        const __m128i kept = _mm_and_si128(inside, drawn[j / 4]);
        missed = _mm_or_si128(missed, _mm_andnot_si128(inside, drawn[j / 4]));
        const __m128i offset = _mm_add_epi32(_mm_add_epi32(_mm_slli_epi32(py, 9), _mm_slli_epi32(py, 7)), column);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(offsets + j), _mm_or_si128(offset, _mm_xor_si128(kept, all)));
      }
      return missed;
    }
#endif

    // For curves whose points outside the plot rows are dropped instead of marked: the
    // canvas offsets (row · kCanvasWidth + column) of 16 points of one curve, row
    // y = zeroRow - values[j] at column columns[j], rounded as Set rounds; -1 where the
    // column is -1 or y is not between the first and the last plot row. Four points at a
    // time where the processor has the vector steps.
    static constexpr int kOffsetBlock = 16;
    void DroppingOffsets(const int* columns, float zeroRow, const float* values, int* offsets) const {
#if defined(__SSE2__)
      const __m128 top = _mm_set1_ps(static_cast<float>(firstPlotRow_));
      const __m128 bottom = _mm_set1_ps(static_cast<float>(firstPlotRow_ + static_cast<int>(plotRowSpan_)));
      const __m128i none = _mm_set1_epi32(-1);
      const __m128 zero = _mm_set1_ps(zeroRow);
      for (int j = 0; j < kOffsetBlock; j += 4) {
        const __m128 rows = _mm_sub_ps(zero, _mm_loadu_ps(values + j));
        const __m128i column = _mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + j));
        // Rows between the plot rows round into them, so no test of the rounded row.
        const __m128i kept = _mm_andnot_si128(_mm_cmpgt_epi32(_mm_setzero_si128(), column),
                                              _mm_castps_si128(_mm_and_ps(_mm_cmpge_ps(rows, top), _mm_cmple_ps(rows, bottom))));
        const __m128i py = _mm_cvtps_epi32(rows);
        const __m128i offset = _mm_add_epi32(_mm_add_epi32(_mm_slli_epi32(py, 9), _mm_slli_epi32(py, 7)), column);
        static_assert(kCanvasWidth == 512 + 128);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(offsets + j),
                         _mm_or_si128(_mm_and_si128(kept, offset), _mm_andnot_si128(kept, none)));
      }
#else
      const float top = static_cast<float>(firstPlotRow_);
      const float bottom = static_cast<float>(firstPlotRow_ + static_cast<int>(plotRowSpan_));
      for (int j = 0; j < kOffsetBlock; ++j) {
        const float y = zeroRow - values[j];
        offsets[j] = columns[j] >= 0 && y >= top && y <= bottom ? RoundHalfEven(double{y}) * kCanvasWidth + columns[j] : -1;
      }
#endif
    }
    // The point at an offset of DroppingOffsets other than -1.
    void SetAt(int offset, Colour colour) const {
      pixels_[static_cast<std::size_t>(offset)] = static_cast<std::uint8_t>(colour.number());
    }

   private:
#if defined(__wasm__)
    // The canvas row of a point at y, rounded half to even as Set rounds (one instruction
    // of WebAssembly, f32.nearest); -1 beside the canvas, for NaN too. The conversion of
    // the rounded row needs no test of its range there, which the plain cast would make.
    static int WasmRow(float y) {
      const float row = __builtin_rintf(y);
      if (!(row >= 0.0f && row < static_cast<float>(kCanvasHeight))) return -1;
      return __builtin_wasm_trunc_s_i32_f32(row);
    }
#endif
    // A point outside the plot rows that lands on its own colour changes nothing and
    // notes no mark (as PutCurveMark): a curve that leaves the plots goes over the same
    // pixel many times in a row, and only the first of them needs the call.
    void Mark(int offset, Colour colour) const {
      if (pixels_[static_cast<std::size_t>(offset)] != static_cast<std::uint8_t>(colour.number())) {
        painter_->PutCurveMark(offset, colour);
      }
    }
    void Put(int column, int row, Colour colour) const {
      if (static_cast<unsigned>(row - firstPlotRow_) > plotRowSpan_) {
        Mark(row * kCanvasWidth + column, colour);
        return;
      }
      pixels_[static_cast<std::size_t>(row * kCanvasWidth + column)] = static_cast<std::uint8_t>(colour.number());
    }
    std::uint8_t* pixels_;
    Painter* painter_;
    int firstPlotRow_;
    unsigned plotRowSpan_;
    [[maybe_unused]] std::uint8_t* plotTop_;  // the first plot row's pixels (stored to by the SSE2 path only)
  };
  CurvePoints curvePoints() { return CurvePoints(*this); }

  // --- Curve marks outside the plots ---------------------------------------------------
  // Curves are not clipped to their plots, but what one draws outside the rows that the
  // screen erases before each pass must go again when the curve changes. From
  // SetPlotRows on (until ClearScreen) every curve point outside rows first..last is
  // noted with the colour it covers; EraseCurveMarks puts those colours back where a mark
  // still stands, newest first. FillBox forgets the marks it covers, and an area kept and
  // put back keeps its marks. A curve that is drawn again on its own while the others
  // stay (the sum during a dialogue) notes its marks under a number of its own and erases
  // just those.
  void SetPlotRows(int firstRow, int lastRow);
  // The same for the bars of a spectrum: a solid vertical line from `freeEnd` to its
  // foot at `footY`, drawn as DrawLine draws it, whose pixels outside rows first..last of
  // the spectrum panel are marks.
  void SetSpectrumRows(int firstRow, int lastRow);
  void DrawBar(Point freeEnd, double footY, Colour colour);
  void CurveMarksOf(int curve) { markCurve_ = static_cast<std::uint8_t>(curve); }
  void EraseCurveMarks();
  void EraseCurveMarks(int curve);
  std::size_t curveMarkCount() const { return curveMarks_.size(); }
  // --- Text grid (80 x 30 cells of 8 x 16) ------------------------------------------
  void MoveCursor(int row, int column);
  void PrintText(const Text& text, bool lineEnd);
  void PrintAt(int row, int column, const Text& text, bool lineEnd);
  void PrintNumber(double value);
  void PrintFormatted(std::string_view pattern, double value, bool lineEnd);

  // --- Pixel-positioned text ---------------------------------------------------------
  // The text with its top-left pixel at `at` in `font`, transparent, `spacing` pixels
  // between two characters.
  void DrawText(Point at, const Font& font, Colour colour, const Text& text, int spacing = 1);

  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }

  // For checks of the screens' layout: every text about to be drawn, with the canvas
  // pixels it will set (y * kCanvasWidth + x; for a cell of the text grid, all its pixels).
  struct TextAboutToBeDrawn {
    std::string codes;
    int x = 0, y = 0;
    int colour = 0;
    bool gridCell = false;
    std::vector<int> pixels;
    int pixelsOffCanvas = 0;  // glyph pixels that fall beside the canvas and are lost
  };
  std::function<void(const TextAboutToBeDrawn&)> textObserver;
  // And every rectangle about to be painted over as a whole (cleared, filled, put back),
  // corners included, so that the texts which stood there count as gone.
  std::function<void(int x1, int y1, int x2, int y2)> areaObserver;


  // Characters drawn that had no glyph in their font (0 when every text was drawable).
  int missingGlyphs() const { return missingGlyphs_; }

  // The text grid's ink and cursor.
  Colour ink{15};
  int cursorRow = 1;
  int cursorColumn = 1;

  // The line input's cursor: the cell at the text cursor inverted, colour c as 15 - c.
  // Returns the cell as it was, for putting it back.
  KeptArea ShowCursorCell();

 private:
  void CountMissingGlyph() { ++missingGlyphs_; }
  // Adding and taking away 1.5 * 2^52 rounds half to even like nearbyint, without a call
  // into the maths library for each point; exact for the coordinates the checks let by.
  static int RoundHalfEven(double v) {
    constexpr double kRound = 6755399441055744.0;
    return static_cast<int>((v + kRound) - kRound);
  }
  void StyledLine(double x1, double y1, double x2, double y2, Colour colour, std::uint16_t style);
  void PutCurvePixel(int column, int row, Colour colour) {
    if (static_cast<unsigned>(row - firstPlotRow_) > static_cast<unsigned>(lastPlotRow_ - firstPlotRow_)) {
      PutCurveMark(row * kCanvasWidth + column, colour);
      return;
    }
    canvas_.Put(column, row, colour);
  }
  void PutCurveMark(int offset, Colour colour);
  void ForgetCurveMarks(int x1, int y1, int x2, int y2);
  // Widens the box that holds every noted mark to the one at `offset`.
  void HoldMarkInBounds(int offset) {
    const int x = offset % kCanvasWidth, y = offset / kCanvasWidth;
    marksLeft_ = std::min(marksLeft_, x);
    marksRight_ = std::max(marksRight_, x);
    marksTop_ = std::min(marksTop_, y);
    marksBottom_ = std::max(marksBottom_, y);
  }
  void ForgetMarkBounds() {
    marksLeft_ = kCanvasWidth;
    marksRight_ = -1;
    marksTop_ = kCanvasHeight;
    marksBottom_ = -1;
  }
  void LineEnd();
  void PutCell(unsigned char code);

  Canvas canvas_;
  // Rows inside which curve points are drawn plainly; the whole canvas until a screen
  // names its plots.
  int firstPlotRow_ = 0;
  int lastPlotRow_ = kCanvasHeight - 1;
  std::vector<CurveMark> curveMarks_;
  // A box holding every mark in curveMarks_ (it may be wider than they need, never
  // narrower); empty while there are none.
  int marksLeft_ = kCanvasWidth, marksRight_ = -1, marksTop_ = kCanvasHeight, marksBottom_ = -1;
  std::uint8_t markCurve_ = 0;
  int firstSpectrumRow_ = 0;
  int lastSpectrumRow_ = kCanvasHeight - 1;
  bool drawingBar_ = false;
  int missingGlyphs_ = 0;
};

}  // namespace fourierlab
