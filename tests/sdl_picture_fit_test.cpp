// Where the picture goes in the desktop window: the opening scale and the letterbox.
#if FOURIERLAB_HAVE_SDL
#include <gtest/gtest.h>

#include "platform/sdl/picture_fit.h"

namespace fourierlab {

void PrintTo(const PictureRect& r, std::ostream* out) {
  *out << r.width << "x" << r.height << " at " << r.x << "," << r.y;
}

namespace {

TEST(PictureFit, WindowOpensAtTheLargestWholeScaleWithinFourFifthsOfTheScreen) {
  struct Case {
    int requested, screenWidth, screenHeight, scale;
  } cases[] = {
      {0, 1920, 1080, 1},  // 960 rows would be more than 80 % of 1080
      {0, 1920, 1200, 2},  // exactly 80 % of 1200
      {0, 1920, 1199, 1},
      {0, 2560, 1440, 2},
      {0, 3840, 2160, 3},
      {0, 1024, 768, 1},
      {0, 800, 600, 1},
      {0, 640, 480, 1},    // too small for 80 %: still 1
      {0, 7680, 4320, 7},
      {0, 1000000, 1000000, 16},
      {0, 0, 0, 1},        // unknown screen
      {0, -5, 1080, 1},
      {3, 1920, 1080, 3},  // --scale wins even over the screen
      {1, 3840, 2160, 1},
      {40, 1920, 1080, 16},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ChooseWindowScale(c.requested, c.screenWidth, c.screenHeight), c.scale)
        << c.requested << " " << c.screenWidth << "x" << c.screenHeight;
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
