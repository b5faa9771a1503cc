// Where the picture goes in the desktop window: the opening scale and the letterbox.
#if FOURIERLAB_HAVE_SDL
#include <gtest/gtest.h>

#include "platform/sdl/picture_fit.h"

namespace fourierlab {

void PrintTo(const PictureRect& r, std::ostream* out) {
  *out << r.width << "x" << r.height << " at " << r.x << "," << r.y;
}

void PrintTo(const WindowPlacement& p, std::ostream* out) {
  *out << "scale " << p.scale << " at " << p.x << "," << p.y << (p.lowered ? " (lowered)" : "");
}

namespace {

TEST(PictureFit, WindowOpensAtTheLargestWholeScaleThatFitsWithItsTitleBar) {
  constexpr WindowFrame kTitleBar{30, 0, 0, 0};
  constexpr WindowFrame kFramed{24, 2, 2, 2};
  struct Case {
    int requested;
    ScreenArea usable;
    WindowFrame frame;
    WindowPlacement placement;
  } cases[] = {
      {0, {0, 0, 1920, 1080}, kTitleBar, {2, 320, 75, false}},       // 960 + 30 rows fit 1080
      {0, {0, 27, 1920, 1053}, kTitleBar, {2, 320, 88, false}},      // below a panel of 27 rows
      {0, {0, 0, 1280, 990}, kTitleBar, {2, 0, 30, false}},          // exactly
      {0, {0, 0, 1280, 989}, kTitleBar, {1, 320, 269, false}},       // one row short
      {0, {0, 0, 1280, 960}, kTitleBar, {1, 320, 255, false}},       // the picture fits, the title bar not
      {0, {0, 0, 1282, 1200}, kFramed, {1, 321, 371, false}},        // two columns short of the side borders
      {0, {0, 0, 3840, 2160}, kTitleBar, {4, 640, 135, false}},
      {0, {1920, 0, 2560, 1440}, kTitleBar, {2, 2560, 255, false}},  // the second of two screens
      {0, {0, 0, 1000000, 1000000}, kTitleBar, {16, 494880, 496175, false}},
      {0, {0, 0, 800, 500}, kTitleBar, {1, 80, 30, false}},          // too small even for scale 1: title bar on screen
      {3, {0, 0, 1920, 1200}, kTitleBar, {2, 320, 135, true}},       // too large: the largest that fits
      {3, {0, 0, 1280, 1024}, kTitleBar, {2, 0, 47, true}},
      {16, {0, 0, 1280, 1024}, kTitleBar, {2, 0, 47, true}},
      {2, {0, 0, 3840, 2160}, kTitleBar, {2, 1280, 615, false}},     // smaller than fits: as asked
      {2, {0, 0, 800, 600}, kTitleBar, {1, 80, 75, true}},
      {1, {0, 0, 640, 480}, kTitleBar, {1, 0, 30, false}},           // 1 is never lowered
      {0, {0, 0, 0, 0}, kTitleBar, {1, -320, -240, false}},          // unknown screen: as asked, or 1
      {3, {0, 0, 0, 0}, kTitleBar, {3, -960, -720, false}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PlaceWindow(c.requested, c.usable, c.frame), c.placement)
        << c.requested << " on " << c.usable.width << "x" << c.usable.height << "+" << c.usable.x << "+" << c.usable.y;
}

TEST(PictureFit, PictureKeepsItsProportionsAndIsCentred) {
  struct Case {
    int width, height;
    PictureRect place;
  } cases[] = {
      {640, 480, {0, 0, 640, 480}},
      {1280, 960, {0, 0, 1280, 960}},
      {1920, 1080, {320, 60, 1280, 960}},       // scale 2 fits 1080 rows, centred
      {1300, 1000, {10, 20, 1280, 960}},
      {1279, 960, {319, 240, 640, 480}},        // one column short of scale 2
      {3840, 2160, {640, 120, 2560, 1920}},
      {320, 240, {0, 0, 320, 240}},             // smaller than the picture: same proportions
      {400, 240, {40, 0, 320, 240}},
      {320, 400, {0, 80, 320, 240}},
      {1, 1, {0, 0, 1, 1}},
      {0, 480, {}},
      {640, -1, {}},
  };
  for (const Case& c : cases) EXPECT_EQ(FitPicture(c.width, c.height), c.place) << c.width << "x" << c.height;
}

TEST(PictureFit, FullScreenFillsTheHeightAfterAWholeNumberEnlargement) {
  struct Case {
    int width, height;
    PictureRect place;
    int enlargement;
  } cases[] = {
      {1920, 1080, {240, 0, 1440, 1080}, 3},   // 2.25: three times, then down to 1080 rows
      {1920, 1200, {160, 0, 1600, 1200}, 3},   // 2.5
      {1280, 960, {0, 0, 1280, 960}, 2},       // a whole number: no smooth step is needed
      {1024, 768, {0, 0, 1024, 768}, 2},       // 1.6
      {3840, 2160, {480, 0, 2880, 2160}, 5},   // 4.5
      {800, 1280, {0, 340, 800, 600}, 2},      // a portrait screen: the width limits
      {100000, 100000, {0, 12500, 100000, 75000}, 16},  // the enlargement stops at 16
      {0, 1080, {}, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FillPicture(c.width, c.height), c.place) << c.width << "x" << c.height;
    EXPECT_EQ(EnlargementBefore(c.place), c.enlargement) << c.width << "x" << c.height;
  }
}

}  // namespace
}  // namespace fourierlab
#endif
