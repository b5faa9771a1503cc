// Lines, boxes, points and colours on the canvas.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "display/font.h"
#include "scenario.h"

namespace fourierlab {
namespace {

class Drawing : public ::testing::Test {
 protected:
  testing::HeadlessDisplay headless;
  Display& d = headless.display();
  int Pixel(int x, int y) { return headless.Pixel(x, y); }
  int CountColour(int colour) {
    int n = 0;
    for (auto p : headless.canvas().pixels()) n += p == colour;
    return n;
  }
};

TEST_F(Drawing, RecordedDrawingReplaysTheSamePixelsOverAnotherPicture) {
  // Dotted lines leave gaps, text sets only its ink, a box touches the canvas edge, and a
  // point in colour 0 is set as well: recording draws, and a replay over another picture
  // sets exactly what drawing there would.
  auto draw = [](Display& display) {
    display.painter().DrawLine({3, 10}, {200, 10}, Colour(5), 0xAAAA);
    display.painter().DrawText({560, 470}, SmallFont, Colour(14), "Amplitude 35");
    display.painter().FillBox({630, 0, 639, 4}, Colour(9));
    display.painter().SetPixel({0, 479}, Colour(0));
  };
  auto paint = [](Display& display, int colour) {
    display.painter().FillBox({0, 0, 639, 479}, Colour(colour));
    display.painter().FillBox({100, 5, 300, 300}, Colour(colour + 4));
  };
  testing::HeadlessDisplay recorded, direct, replayed, directThere;
  paint(recorded.display(), 3);
  paint(direct.display(), 3);
  const Painter::RecordedDrawing drawing = recorded.display().painter().Record([&] { draw(recorded.display()); });
  draw(direct.display());
  EXPECT_EQ(recorded.canvas().pixels(), direct.canvas().pixels());
  paint(replayed.display(), 1);
  paint(directThere.display(), 1);
  replayed.display().painter().Replay(drawing);
  draw(directThere.display());
  EXPECT_EQ(replayed.canvas().pixels(), directThere.canvas().pixels());
  EXPECT_EQ(replayed.Pixel(0, 479), 0);
}

// A drawing that fills a box first, replayed after fill: the marks the box covers go as
// drawing's FillBox lets them go, those beside it stay, and the box counts as painted over.
TEST_F(Drawing, ReplayAfterFillForgetsTheMarksOfItsBoxAsTheFillDid) {
  const Rect box = {450, 17, 638, 220.4};
  auto draw = [&box](Display& display) {
    display.painter().FillBox(box, Colour(7));
    display.painter().DrawText({468, 22}, SmallFont, Colour(15), "Spektrum");
  };
  // Curve points outside the plot rows 300 to 400, inside the box, at its edge and beside it.
  auto mark = [](Display& display) {
    display.painter().SetPlotRows(300, 400);
    for (Point at : {Point{500, 100}, Point{638, 220}, Point{639, 220}, Point{500, 221}, Point{449, 50}}) {
      display.painter().SetPixel(at, Colour(12));
    }
  };
  testing::HeadlessDisplay recorded, replayed, direct;
  const Painter::RecordedDrawing drawing = recorded.display().painter().Record([&] { draw(recorded.display()); });
  std::vector<std::array<int, 4>> replayedAreas, directAreas;
  for (auto [run, areas] : {std::pair{&replayed, &replayedAreas}, std::pair{&direct, &directAreas}}) {
    run->display().painter().FillBox({0, 0, 639, 479}, Colour(3));
    mark(run->display());
    run->display().painter().areaObserver = [areas = areas](int x1, int y1, int x2, int y2) {
      areas->push_back({x1, y1, x2, y2});
    };
  }
  replayed.display().painter().ReplayAfterFill(drawing, box);
  draw(direct.display());
  EXPECT_EQ(replayedAreas, directAreas);
  EXPECT_EQ(replayed.canvas().pixels(), direct.canvas().pixels());
  EXPECT_EQ(replayed.display().painter().curveMarkCount(), 3u);
  EXPECT_EQ(direct.display().painter().curveMarkCount(), 3u);
  // The marks that stay are taken off again alike.
  replayed.display().painter().EraseCurveMarks();
  direct.display().painter().EraseCurveMarks();
  EXPECT_EQ(replayed.canvas().pixels(), direct.canvas().pixels());
  EXPECT_EQ(replayed.Pixel(639, 220), 3);
}

TEST_F(Drawing, ReplayedRunsOfEveryLengthKeepEachPixelsColour) {
  // One run of each length from 1 to 40 pixels in a row of its own, each pixel in another
  // colour than its neighbours, the last runs ending on the canvas's right edge.
  auto draw = [](Display& display) {
    for (int length = 1; length <= 40; ++length) {
      const int left = length > 30 ? kCanvasWidth - length : 100 + length;
      for (int i = 0; i < length; ++i) {
        display.painter().SetPixel({left + i, 10 + length}, Colour(1 + (i * 7 + length) % 15));
      }
    }
  };
  testing::HeadlessDisplay recorded, replayed, direct;
  const Painter::RecordedDrawing drawing = recorded.display().painter().Record([&] { draw(recorded.display()); });
  for (testing::HeadlessDisplay* h : {&replayed, &direct}) h->display().painter().FillBox({0, 0, 639, 479}, Colour(8));
  replayed.display().painter().Replay(drawing);
  draw(direct.display());
  EXPECT_EQ(replayed.canvas().pixels(), direct.canvas().pixels());
  EXPECT_EQ(drawing.runs.size(), 40u);
}

TEST_F(Drawing, DottedLineSetsEverySecondPixelFromTheFirst) {
  d.painter().DrawLine({0, 0}, {9, 0}, Colour(5), 0xAAAA);
  for (int x = 0; x <= 10; ++x) EXPECT_EQ(Pixel(x, 0), x % 2 == 0 && x < 10 ? 5 : 0) << x;
}

TEST_F(Drawing, StylePatternWalksFromTheSmallerX) {
  // Drawn right to left, the pattern still starts at the left end point.
  d.painter().DrawLine({9, 3}, {0, 3}, Colour(5), 0xAAAA);
  EXPECT_EQ(Pixel(0, 3), 5);
  EXPECT_EQ(Pixel(1, 3), 0);
  EXPECT_EQ(Pixel(8, 3), 5);
}

TEST_F(Drawing, StraightLinesFromOffTheCanvasKeepTheirPatternFromTheEndPoint) {
  // The pattern counts from the end point, not from the canvas edge.
  d.painter().DrawLine({-5, 20}, {12, 20}, Colour(5), 0xAAAA);
  d.painter().DrawLine({7, -3}, {7, 12}, Colour(6), 0xAAAA);
  d.painter().DrawLine({630, 9}, {700, 9}, Colour(4), 0xF0F0);
  for (int i = 0; i <= 12; ++i) {
    EXPECT_EQ(Pixel(i, 20), (i + 5) % 2 == 0 ? 5 : 0) << i;
    EXPECT_EQ(Pixel(7, i), (i + 3) % 2 == 0 ? 6 : 0) << i;
  }
  for (int x = 630; x < kCanvasWidth; ++x) EXPECT_EQ(Pixel(x, 9), (x - 630) % 8 < 4 ? 4 : 0) << x;
}

TEST_F(Drawing, CurvePointsInSinglePrecisionLandWhereSetPixelPutsThem) {
  const float inf = std::numeric_limits<float>::infinity();
  const float ys[] = {-0.5f, std::nextafter(-0.5f, -1.0f), -1.5f, 0.5f, 1.5f, 2.5f, 478.5f, 479.5f,
                      std::nextafter(479.5f, 0.0f), 480.5f, 3e9f, -3e9f, inf, -inf,
                      std::numeric_limits<float>::quiet_NaN(), 120.4999f, 340.50003f};
  testing::HeadlessDisplay other;
  for (int k = 0; k < static_cast<int>(std::size(ys)); ++k) {
    const int column = Painter::PixelColumn(10.0 + k);
    d.painter().SetCurvePoint(column, ys[k], Colour(9));
    other.display().painter().SetPixel({10.0 + k, ys[k]}, Colour(9));
  }
  EXPECT_EQ(headless.canvas().pixels(), other.canvas().pixels());
  EXPECT_EQ(Painter::PixelColumn(639.5), -1);
  EXPECT_EQ(Painter::PixelColumn(-0.5), 0);
  EXPECT_EQ(Painter::PixelColumn(std::nan("")), -1);
}

TEST_F(Drawing, ColumnStepsSetThePixelsOfTheirLines) {
  // Flat, steep both ways, halves that round to even, ends on the canvas edges, beside it,
  // huge and not finite, and columns beside the canvas.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double rows[] = {340, 340, 120.5, 121.5, 462, 17, 0, 479, 479.4, 479.6, -0.4, -0.6, 300, 1e12, nan, 200, -3e9, 0.5, 1.5, 250};
  const int count = static_cast<int>(std::size(rows));
  for (int first : {20, 625, -5}) {
    testing::HeadlessDisplay steps, lines;
    steps.display().painter().DrawColumnSteps(first, rows, count, Colour(9));
    steps.display().painter().DrawColumnSteps(first, rows + 2, count - 2, Colour(4));
    for (int i = 0; i + 1 < count; ++i) lines.display().painter().DrawLine({first + i, rows[i]}, {first + i + 1, rows[i + 1]}, Colour(9));
    for (int i = 2; i + 1 < count; ++i) lines.display().painter().DrawLine({first + i - 2, rows[i]}, {first + i - 1, rows[i + 1]}, Colour(4));
    EXPECT_EQ(steps.canvas().pixels(), lines.canvas().pixels()) << "from column " << first;
  }
}

TEST_F(Drawing, DroppingOffsetsStoreThePointsInsideThePlotRowsAsSetDoes) {
  // Rows on both sides of the plot rows' edges (inside, rounding onto them from outside,
  // outside), halves, off the canvas, not finite, and a column of no point.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float ys[Painter::CurvePoints::kOffsetBlock] = {16.4f, 16.6f, 17.0f, 17.5f, 100.5f, 101.5f, 461.9f, 462.0f,
                                                        462.4f, 462.6f, -1000, 3e9f, nan, 300, 250.25f, 18.5f};
  int columns[Painter::CurvePoints::kOffsetBlock];
  for (int j = 0; j < Painter::CurvePoints::kOffsetBlock; ++j) columns[j] = j == 13 ? -1 : 30 + j;
  testing::HeadlessDisplay set;
  d.painter().SetPlotRows(17, 462);
  set.display().painter().SetPlotRows(17, 462);
  const Painter::CurvePoints points = d.painter().curvePoints();
  // As heights over the zero row 240.
  float heights[Painter::CurvePoints::kOffsetBlock];
  for (int j = 0; j < Painter::CurvePoints::kOffsetBlock; ++j) heights[j] = 240 - ys[j];
  int offsets[Painter::CurvePoints::kOffsetBlock];
  points.DroppingOffsets(columns, 240, heights, offsets);
  const Painter::CurvePoints reference = set.display().painter().curvePoints();
  for (int j = 0; j < Painter::CurvePoints::kOffsetBlock; ++j) {
    if (offsets[j] >= 0) points.SetAt(offsets[j], Colour(9));
    const float y = 240 - heights[j];
    if (columns[j] >= 0 && y >= 17 && y <= 462) reference.Set(columns[j], y, Colour(9));
  }
  EXPECT_EQ(headless.canvas().pixels(), set.canvas().pixels());
  EXPECT_EQ(CountColour(9), 8);
  EXPECT_EQ(d.painter().curveMarkCount(), 0u);
}

#if defined(__SSE2__)
TEST_F(Drawing, FourSamplesOfThreeCurvesAreStoredAsSetStoresThemOrNotAtAll) {
  // Plot rows 17 to 462. Twelve points that all round into the rows are stored in Set's
  // order, sample by sample and curve by curve: where two land on one pixel the later one
  // stays. One point outside the rows (by rounding half to even too), beside the canvas,
  // not finite or beyond the range of an int, or a column of no point: nothing is stored.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    float rows[3][4];
    int columns[4];
    bool stored;
  };
  const Case cases[] = {
      {"on and next to the edges", {{17, 17.4f, 461.6f, 462}, {16.6f, 462.4f, 17.5f, 462.5f}, {240, 120.5f, 121.5f, 300}},
       {30, 31, 32, 639},
       true},
      {"one pixel twice", {{100, 100, 50, 50}, {60, 61, 62, 63}, {100, 200, 50, 50}}, {40, 40, 41, 0}, true},
      {"half to even above", {{100, 100, 100, 100}, {100, 16.5f, 100, 100}, {100, 100, 100, 100}}, {30, 31, 32, 33}, false},
      {"just below", {{100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 462.51f}}, {30, 31, 32, 33}, false},
      {"on the canvas below", {{100, 100, 100, 100}, {100, 100, 100, 100}, {470, 100, 100, 100}}, {30, 31, 32, 33}, false},
      {"on the canvas above", {{100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 5, 100}}, {30, 31, 32, 33}, false},
      {"beside the canvas", {{-3, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 500, 100}}, {30, 31, 32, 33}, false},
      {"not a number", {{100, 100, nan, 100}, {100, 100, 100, 100}, {100, 100, 100, 100}}, {30, 31, 32, 33}, false},
      {"infinite", {{100, 100, 100, 100}, {100, inf, 100, 100}, {100, 100, 100, -inf}}, {30, 31, 32, 33}, false},
      {"beyond an int", {{100, 100, 100, 100}, {100, 100, 100, 3e9f}, {-3e9f, 100, 100, 100}}, {30, 31, 32, 33}, false},
      {"a column of no point", {{100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 100}}, {30, -1, 32, 33}, false},
  };
  const Colour colours[3] = {Colour(2), Colour(5), Colour(14)};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::HeadlessDisplay four, set;
    for (testing::HeadlessDisplay* h : {&four, &set}) {
      h->display().painter().FillBox({0, 0, 639, 479}, Colour(7));
      h->display().painter().SetPlotRows(17, 462);
    }
    const __m128i columns = _mm_loadu_si128(reinterpret_cast<const __m128i*>(c.columns));
    const bool stored = four.display().painter().curvePoints().SetFourSamplesInsidePlots(
        columns, _mm_loadu_ps(c.rows[0]), colours[0], _mm_loadu_ps(c.rows[1]), colours[1], _mm_loadu_ps(c.rows[2]),
        colours[2]);
    EXPECT_EQ(stored, c.stored);
    if (c.stored) {
      const Painter::CurvePoints reference = set.display().painter().curvePoints();
      for (int j = 0; j < 4; ++j) {
        for (int k = 0; k < 3; ++k) reference.Set(c.columns[j], c.rows[k][j], colours[k]);
      }
      ASSERT_EQ(set.display().painter().curveMarkCount(), 0u);
    }
    EXPECT_EQ(four.canvas().pixels(), set.canvas().pixels());
    EXPECT_EQ(four.display().painter().curveMarkCount(), 0u);
  }
}
#endif

TEST_F(Drawing, FilledBoxForgetsExactlyTheCurveMarksItCovers) {
  // Marks outside the plot rows at three corners of their bounds; boxes beside them on
  // every side, touching one by a single pixel, between them, and over all of them.
  struct Case {
    Rect box;
    int kept;
  };
  const Case cases[] = {{{0, 0, 49, 479}, 3},     {{601, 0, 639, 479}, 3},   {{0, 0, 639, 19}, 3},
                        {{0, 301, 639, 479}, 3},  {{60, 25, 290, 290}, 3},   {{50, 20, 50, 20}, 2},
                        {{600, 300, 639, 479}, 2}, {{290, 30, 310, 45}, 2},  {{0, 0, 639, 479}, 0}};
  const Point marks[] = {{50, 20}, {300, 40}, {600, 300}};
  for (const Case& c : cases) {
    d.painter().ClearScreen();
    d.painter().SetPlotRows(100, 200);
    for (Point at : marks) d.painter().SetPixel(at, Colour(9));
    ASSERT_EQ(d.painter().curveMarkCount(), 3u);
    d.painter().FillBox(c.box, Colour(4));
    EXPECT_EQ(d.painter().curveMarkCount(), static_cast<std::size_t>(c.kept))
        << c.box.left << "," << c.box.top << " " << c.box.right << "," << c.box.bottom;
    // A kept mark is taken off again; a forgotten one stays as the box left it.
    d.painter().EraseCurveMarks();
    for (Point at : marks) {
      const bool covered = at.x >= c.box.left && at.x <= c.box.right && at.y >= c.box.top && at.y <= c.box.bottom;
      EXPECT_EQ(Pixel(static_cast<int>(at.x), static_cast<int>(at.y)), covered ? 4 : 0) << at.x << "," << at.y;
    }
  }
}

TEST_F(Drawing, LineIncludesBothEndPointsAndRoundsHalfToEven) {
  d.painter().DrawLine({10.5, 20.5}, {13.5, 20.5}, Colour(3));  // 10.5 -> 10, 20.5 -> 20, 13.5 -> 14
  for (int x = 10; x <= 14; ++x) EXPECT_EQ(Pixel(x, 20), 3) << x;
  EXPECT_EQ(Pixel(9, 20), 0);
  EXPECT_EQ(Pixel(15, 20), 0);
  EXPECT_EQ(Pixel(12, 21), 0);
}

TEST_F(Drawing, DiagonalLineHasOnePixelPerColumn) {
  d.painter().DrawLine({0, 0}, {20, 10}, Colour(2));
  for (int x = 0; x <= 20; ++x) {
    int inColumn = 0;
    for (int y = 0; y < 20; ++y) inColumn += Pixel(x, y) == 2;
    EXPECT_EQ(inColumn, 1) << x;
  }
  EXPECT_EQ(Pixel(0, 0), 2);
  EXPECT_EQ(Pixel(20, 10), 2);
}

TEST_F(Drawing, ColoursAreMaskedToFourBits) {
  d.painter().FillBox({0, 0, 1, 1}, Colour(63));
  d.painter().FillBox({2, 0, 3, 1}, Colour(24));
  d.painter().SetPixel({5, 5}, Colour(16 + 4));
  EXPECT_EQ(Pixel(0, 0), 15);
  EXPECT_EQ(Pixel(3, 1), 8);
  EXPECT_EQ(Pixel(5, 5), 4);
}

TEST_F(Drawing, FillBoxTakesCornersInEitherOrderInclusive) {
  d.painter().FillBox({30, 40, 20, 35}, Colour(6));
  EXPECT_EQ(CountColour(6), 11 * 6);
  EXPECT_EQ(Pixel(20, 35), 6);
  EXPECT_EQ(Pixel(30, 40), 6);
}

TEST_F(Drawing, DottedBoxRestartsThePatternOnEveryEdge) {
  d.painter().DrawBox({0, 0, 21, 11}, Colour(1), 0xAAAA);
  struct Case {
    int x, y, colour;
  } cases[] = {{0, 0, 1},  {1, 0, 0},  {2, 0, 1}, {20, 0, 1}, {21, 0, 1}, {0, 1, 0},   {0, 2, 1},
               {21, 1, 0}, {21, 2, 1}, {0, 11, 1}, {1, 11, 0}, {21, 10, 1}, {21, 11, 0}};
  for (const Case& c : cases) EXPECT_EQ(Pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST_F(Drawing, BackgroundValueRecoloursEarlierPixels) {
  d.painter().SetPixel({1, 1}, Colour(15));
  d.painter().SetPixel({2, 2}, Colour(4));
  d.painter().SetColours(Colour(15), DisplayCode(63 + 64));  // taken AND 63
  const Canvas& canvas = headless.canvas();
  EXPECT_EQ(canvas.background(), 63);
  EXPECT_EQ(canvas.Displayed(canvas.At(0, 0)), (Rgb{255, 255, 255}));
  EXPECT_EQ(canvas.Displayed(canvas.At(1, 1)), (Rgb{255, 255, 255}));
  EXPECT_EQ(canvas.Displayed(canvas.At(2, 2)), (Rgb{0xAA, 0, 0}));
}

TEST(Palette, SixBitCodesGiveThirdsPerChannel) {
  struct Case {
    int code;
    Rgb rgb;
  } cases[] = {{0, {0, 0, 0}},          {7, {0xAA, 0xAA, 0xAA}}, {24, {0, 0x55, 0x55}},
               {63, {255, 255, 255}},   {20, {0xAA, 0x55, 0}},  {56, {0x55, 0x55, 0x55}},
               {60, {255, 0x55, 0x55}}, {62, {255, 255, 0x55}}};
  for (const Case& c : cases) EXPECT_EQ(RgbFromDisplayCode(c.code), c.rgb) << c.code;
}

TEST(Palette, AllSixteenColoursShowTheStandardSet) {
  Canvas canvas;
  canvas.SetBackground(DisplayCode(24));
  EXPECT_EQ(canvas.Displayed(0), RgbFromDisplayCode(24));
  const int codes[16] = {24, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (int c = 0; c < 16; ++c) EXPECT_EQ(canvas.Displayed(c), RgbFromDisplayCode(codes[c])) << c;
}

TEST_F(Drawing, PointsOffTheCanvasAreDroppedSafely) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double offCanvas[] = {inf, -inf, nan, 1e300, -1e300, 3e9, -3e9, 640, 480.2, -0.6, 639.5 + 1e-3, 1e10};
  for (double a : offCanvas) {
    d.painter().SetPixel({a, 480}, Colour(9));
    d.painter().SetPixel({640, a}, Colour(9));
    d.painter().SetPixel({a, a}, Colour(9));
  }
  EXPECT_EQ(CountColour(9), 0);
  d.painter().SetPixel({639.4, 479.4}, Colour(9));  // rounds onto the last pixel
  d.painter().SetPixel({-0.4, -0.4}, Colour(9));
  EXPECT_EQ(Pixel(639, 479), 9);
  EXPECT_EQ(Pixel(0, 0), 9);
}

TEST_F(Drawing, BoxesWithNonFiniteCornersAreDroppedAndHugeOnesClipped) {
  const double inf = std::numeric_limits<double>::infinity();
  d.painter().FillBox({inf, 0, 10, 10}, Colour(9));
  d.painter().FillBox({0, std::nan(""), 10, 10}, Colour(9));
  d.painter().DrawBox({-inf, 0, 10, 10}, Colour(9));
  EXPECT_EQ(CountColour(9), 0);
  d.painter().FillBox({-1e300, -1e300, 1e300, 1e300}, Colour(9));
  EXPECT_EQ(CountColour(9), 640 * 480);
  d.painter().ClearScreen();
  d.painter().FillBox({700, 500, 800, 900}, Colour(9));
  EXPECT_EQ(CountColour(9), 0);
}

TEST_F(Drawing, LinesTowardsHugeCoordinatesAreClippedQuickly) {
  d.painter().DrawLine({-1e12, 100}, {1e12, 100}, Colour(7));
  // Far beyond any integer: the line is dropped or clipped, never stepped for ages.
  d.painter().DrawLine({0, 0}, {std::numeric_limits<double>::infinity(), 0}, Colour(7));
  d.painter().DrawLine({std::nan(""), 0}, {10, 10}, Colour(7));
  d.painter().DrawLine({-5e6, 200}, {5e6, 200}, Colour(7));
  for (int x = 0; x < 640; ++x) EXPECT_EQ(Pixel(x, 200), 7) << x;
  EXPECT_EQ(Pixel(5, 5), 0);
}

TEST_F(Drawing, ClearScreenResetsPixelsAndCursor) {
  d.painter().FillBox({0, 0, 639, 479}, Colour(3));
  d.painter().MoveCursor(5, 5);
  d.painter().ClearScreen();
  EXPECT_EQ(CountColour(0), 640 * 480);
  EXPECT_EQ(headless.display().painter().cursorRow, 1);
  EXPECT_EQ(headless.display().painter().cursorColumn, 1);
}

}  // namespace
}  // namespace fourierlab
