#pragma once
// Where the 640 x 480 picture goes in the window: sharp, square pixels at whole-number
// scales, centred on black.

namespace fourierlab {

inline constexpr int kLargestWindowScale = 16;

struct PictureRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PictureRect&) const = default;
};

// The scale the window opens at: `requestedScale` when given (1 to 16), otherwise the
// largest whole number at which the picture takes at most 80 % of the screen in each
// direction, and at least 1. A screen of unknown size gives 1.
int ChooseWindowScale(int requestedScale, int screenWidth, int screenHeight);

// The picture's place in a drawing area of the given size: the largest whole-number scale
// that fits, centred; in an area smaller than the picture, the largest size of the same
// proportions. Empty for an empty area.
PictureRect FitPicture(int areaWidth, int areaHeight);

// The picture's place in full screen: as large as the area allows in the proportions 4 : 3,
// centred. Empty for an empty area.
PictureRect FillPicture(int areaWidth, int areaHeight);

// The whole-number enlargement that comes before the smooth step to `place`: the next
// whole number at or above its scale, so that the smooth step only shrinks (1 to 16).
int EnlargementBefore(const PictureRect& place);

}  // namespace fourierlab
