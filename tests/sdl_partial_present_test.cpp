// The window's own pixels drawn one changed part at a time: the parts found between two
// pictures cover every changed pixel, and drawing them over the picture before gives the
// same window pixels as drawing the new picture whole, at every kind of scale.
#if FOURIERLAB_HAVE_SDL
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/changed_area.h"
#include "platform/sdl/picture_fit.h"
#include "platform/sdl/picture_scaler.h"
#include "scenario.h"

namespace fourierlab {

// GoogleTest finds this printer through the namespace of its argument, so it has to stand outside
// the unnamed namespace. Without it a failed comparison would not show rectangles in this readable
// form.
void PrintTo(const CanvasRect& r, std::ostream* out) {
  *out << r.width << "x" << r.height << " at " << r.x << "," << r.y;
}

namespace {

// A picture of scattered colours, the same in every run.
Canvas Noise(unsigned seed) {
  Canvas canvas;
  // The standard fixes the number sequence of mt19937 for a given seed, but not the results of its
  // distributions. Taking the raw number modulo 16 therefore gives the same colours 0 to 15 with
  // any library.
  std::mt19937 random(seed);
  for (int y = 0; y < kCanvasHeight; ++y)
    for (int x = 0; x < kCanvasWidth; ++x) canvas.Put(x, y, Colour(static_cast<int>(random() % 16)));
  return canvas;
}

// The changed pixels that no rectangle covers, plus the pixels two rectangles cover.
int CoverFaults(const Canvas& before, const Canvas& after, const std::vector<CanvasRect>& rects) {
  // One counter per canvas pixel, row after row. The rectangles must lie within the canvas, since
  // the index is not checked.
  std::vector<int> covered(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight, 0);
  for (const CanvasRect& r : rects)
    for (int y = r.y; y < r.y + r.height; ++y)
      for (int x = r.x; x < r.x + r.width; ++x) ++covered[static_cast<std::size_t>(y * kCanvasWidth + x)];
  int faults = 0;
  for (int y = 0; y < kCanvasHeight; ++y) {
    for (int x = 0; x < kCanvasWidth; ++x) {
      const int times = covered[static_cast<std::size_t>(y * kCanvasWidth + x)];
      // A different background counts as a change of every pixel, even where the stored colours
      // are equal.
      const bool changed = before.At(x, y) != after.At(x, y) || before.background() != after.background();
      // Covering an unchanged pixel is no fault, as a rectangle may span the gap between two
      // changes. A pixel covered three times still counts once.
      faults += (changed && times == 0 ? 1 : 0) + (times > 1 ? 1 : 0);
    }
  }
  return faults;
}

// The exact list shows that the rectangles are tight and in the expected order; the count of
// faults then checks the same result independently of the list.
TEST(ChangedAreas, CoverEveryChangedPixelTightlyWithoutOverlap) {
  const Canvas base = Noise(1);
  struct Case {
    const char* what;
    void (*change)(Canvas&);
    std::vector<CanvasRect> rects;
  } cases[] = {
      {"nothing", [](Canvas&) {}, {}},
      {"the first pixel", [](Canvas& c) { c.Put(0, 0, Colour(c.At(0, 0) ^ 1)); }, {{0, 0, 1, 1}}},
      {"the last pixel", [](Canvas& c) { c.Put(639, 479, Colour(c.At(639, 479) ^ 1)); }, {{639, 479, 1, 1}}},
      {"spots in two rows of tiles",
       [](Canvas& c) {
         // Flipping one bit always gives another colour within 0 to 15, whereas a fixed colour
         // might be the one the noise already has there.
         c.Put(20, 5, Colour(c.At(20, 5) ^ 2));
         // This pixel and the one at 310 lie in neighbouring tiles of 16 and become one rectangle
         // of 310 - 300 + 1 = 11 columns. The pixel at 20 is tiles away and stays by itself.
         c.Put(300, 5, Colour(c.At(300, 5) ^ 2));
         c.Put(310, 5, Colour(c.At(310, 5) ^ 2));
         c.Put(300, 20, Colour(c.At(300, 20) ^ 2));
       },
       {{20, 5, 1, 1}, {300, 5, 11, 1}, {300, 20, 1, 1}}},
      {"a line down the picture",
       [](Canvas& c) {
         // Each row of tiles has the same changed column here, so its parts join downwards into
         // 480 rows. In the case above, 11 columns over 1 column do not join.
         for (int y = 0; y < kCanvasHeight; ++y) c.Put(100, y, Colour(c.At(100, y) ^ 4));
       },
       {{100, 0, 1, 480}}},
      {"a new picture", [](Canvas& c) { c = Noise(2); }, {{0, 0, 640, 480}}},
      {"the background", [](Canvas& c) { c.SetBackground(DisplayCode(c.background() + 1)); }, {{0, 0, 640, 480}}},
      {"every other tile, more rectangles than are worth handing on",
       [](Canvas& c) {
         // The shifted rows give 15 * 19 + 15 * 18 = 555 single spots. The answer is their common
         // frame: columns 8 to 584 are 577 wide, rows 8 to 472 are 465 high.
         for (int y = 8; y < kCanvasHeight; y += 16)
           for (int x = 8 + (y / 16 % 2) * 16; x < 600; x += 32) c.Put(x, y, Colour(c.At(x, y) ^ 8));
       },
       {{8, 8, 577, 465}}},
  };
  for (const Case& c : cases) {
    Canvas after = base;
    c.change(after);
    const std::vector<CanvasRect> rects = ChangedAreas(base, after);
    EXPECT_EQ(rects, c.rects) << c.what;
    EXPECT_EQ(CoverFaults(base, after, rects), 0) << c.what;
  }
}

// Pictures of the real program one after the other: the menu, the square-wave screen and
// its keys, the triangle, the basics screen.
std::vector<Canvas> PicturesOfAWalk() {
  // The script takes eleven pictures, one for each "shot:" word; adding or removing one changes
  // the count expected below.
  const auto run = testing::RunScenario(
      "shot:m 1 shot:a Down shot:b Up shot:c Right shot:d Down Down shot:e Return wait:1 4 shot:f Up Left shot:g "
      "Return wait:1 g shot:h Down shot:i Right Up shot:j");
  return run.shots;
}

TEST(ChangedAreas, CoverEveryChangeOfTheProgramsPictures) {
  const std::vector<Canvas> pictures = PicturesOfAWalk();
  ASSERT_EQ(pictures.size(), 11u);
  for (std::size_t i = 1; i < pictures.size(); ++i) {
    const std::vector<CanvasRect> rects = ChangedAreas(pictures[i - 1], pictures[i]);
    // Neighbouring pictures of the walk are expected to differ, so an empty list means a missed
    // change.
    EXPECT_FALSE(rects.empty()) << i;
    EXPECT_EQ(CoverFaults(pictures[i - 1], pictures[i], rects), 0) << i;
  }
}

// A drawing area with a pitch wider than its rows, filled with a colour no picture has.
struct Area {
  // The three extra columns reveal code that steps by width instead of pitch: its rows would slide
  // sideways. The view points into this object's own pixels, so a copy of an Area would still draw
  // into the first one.
  Area(int width, int height) : pixels(static_cast<std::size_t>((width + 3) * height), 0xdeadbeefu) {
    area = {pixels.data(), width, height, width + 3};
  }
  // Counts differing pixels in the visible columns only; the extra columns are left out. Both
  // areas must have the same size.
  int Differences(const Area& other) const {
    int count = 0;
    for (int y = 0; y < area.height; ++y)
      for (int x = 0; x < area.width; ++x) count += At(x, y) == other.At(x, y) ? 0 : 1;
    return count;
  }
  std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y * area.pitch + x)]; }
  std::vector<std::uint32_t> pixels;
  PixelArea area;
};

struct Placing {
  const char* what;
  int width, height;
  bool fullScreen;
};
constexpr Placing kPlacings[] = {
    {"scale 1 on black", 800, 500, false},
    {"scale 2 beside a border", 1300, 1000, false},
    {"scale 3", 1920, 1440, false},
    {"a window smaller than the picture", 500, 400, false},
    {"full screen, 2.5 times", 1920, 1200, true},
    {"full screen, 1.6 times", 1366, 768, true},
};

PictureRect PlaceOf(const Placing& p) {
  return p.fullScreen ? FillPicture(p.width, p.height) : FitPicture(p.width, p.height);
}

// Shifts of red, green and blue, then the bits set in every pixel. PixelOf below builds its
// expected values the same way and has to change along with this.
constexpr PixelLayout kLayout{0, 8, 16, 0xff000000u};

TEST(PictureScaler, ChangedPartsOverThePictureBeforeGiveTheWholeNewPicture) {
  std::vector<Canvas> pictures = PicturesOfAWalk();
  // Scattered pixels change the colour of whole squares and their smooth edges.
  Canvas speckled = pictures.back();
  // Multiplying by 97 and 53 scatters 40 single pixels over the canvas: i = 7 lands at 679 % 640 =
  // 39 and 371.
  for (int i = 0; i < 40; ++i) speckled.Put(i * 97 % kCanvasWidth, i * 53 % kCanvasHeight, Colour(i % 16));
  pictures.push_back(speckled);
  for (const Placing& p : kPlacings) {
    PictureScaler scaler;
    scaler.Arrange(PlaceOf(p), p.fullScreen);
    Area window(p.width, p.height);
    // Painted once for the whole run of pictures. If a later part spilled into the border, the
    // comparison with the fresh area would show it.
    scaler.PaintBorders(kLayout, window.area);
    // Parts make sense only over a complete earlier picture, so the first one is drawn whole.
    scaler.Draw(pictures[0], {0, 0, kCanvasWidth, kCanvasHeight}, kLayout, window.area);
    for (std::size_t i = 1; i < pictures.size(); ++i) {
      for (const CanvasRect& part : ChangedAreas(pictures[i - 1], pictures[i]))
        scaler.Draw(pictures[i], part, kLayout, window.area);
      // The whole new picture, in three bands of rows.
      Area fresh(p.width, p.height);
      scaler.PaintBorders(kLayout, fresh.area);
      // Rows count from the top of the picture, not of the window. Each band ends where the next
      // begins: 480 rows give 0, 160, 320 and 480.
      const int rows = scaler.place().height;
      for (int band = 0; band < 3; ++band)
        scaler.DrawRows(pictures[i], rows * band / 3, rows * (band + 1) / 3, kLayout, fresh.area);
      EXPECT_EQ(window.Differences(fresh), 0) << p.what << ", picture " << i;
    }
  }
}

std::uint32_t PixelOf(const Rgb& rgb) {
  return std::uint32_t{rgb.r} | std::uint32_t{rgb.g} << 8 | std::uint32_t{rgb.b} << 16 | 0xff000000u;
}

TEST(PictureScaler, WholeScalesShowSquaresOnBlackAndTheSmoothStepKeepsTheMiddles) {
  const Canvas picture = Noise(3);
  for (const Placing& p : kPlacings) {
    const PictureRect place = PlaceOf(p);
    PictureScaler scaler;
    scaler.Arrange(place, p.fullScreen);
    Area window(p.width, p.height);
    scaler.PaintBorders(kLayout, window.area);
    const PictureRect drawn = scaler.Draw(picture, {0, 0, kCanvasWidth, kCanvasHeight}, kLayout, window.area);
    EXPECT_EQ(drawn, place) << p.what;
    int faults = 0;
    for (int y = 0; y < p.height; ++y) {
      for (int x = 0; x < p.width; ++x) {
        // Position within the picture; negative in the left or upper border.
        const int px = x - place.x;
        const int py = y - place.y;
        const bool inside = px >= 0 && py >= 0 && px < place.width && py < place.height;
        if (!inside) {
          // The border must have been painted opaque black; the fill colour of a new Area counts
          // as a fault.
          faults += window.At(x, y) == 0xff000000u ? 0 : 1;
          continue;
        }
        // The canvas pixel under the output pixel; in the smooth step only output
        // pixels wholly inside one canvas pixel are checked.
        const long long left = 1LL * px * kCanvasWidth, right = 1LL * (px + 1) * kCanvasWidth;
        const long long top = 1LL * py * kCanvasHeight, bottom = 1LL * (py + 1) * kCanvasHeight;
        // The canvas pixel under the middle of the output pixel. This also settles the window
        // smaller than the picture, where one output pixel spans more than one canvas pixel.
        const int cx = static_cast<int>((left + right) / 2 / place.width);
        const int cy = static_cast<int>((top + bottom) / 2 / place.height);
        if (p.fullScreen && (left / place.width != (right - 1) / place.width ||
                             top / place.height != (bottom - 1) / place.height))
          continue;
        faults += window.At(x, y) == PixelOf(picture.Displayed(picture.At(cx, cy))) ? 0 : 1;
      }
    }
    EXPECT_EQ(faults, 0) << p.what;
  }
}

}  // namespace
}  // namespace fourierlab
#endif
