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

// A part of the desktop in screen coordinates: the usable area of a display (without
// its panels).
struct ScreenArea {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

// The window manager's frame around the window's picture: the title bar on top.
struct WindowFrame {
  int top = 0;
  int left = 0;
  int bottom = 0;
  int right = 0;
  bool operator==(const WindowFrame&) const = default;
};

// The frame assumed while the window manager has not told its own: a title bar.
inline constexpr WindowFrame kAssumedWindowFrame{40, 0, 0, 0};

// Where the window opens: its scale, and the place of its picture (not of its frame).
struct WindowPlacement {
  int scale = 1;
  int x = 0;
  int y = 0;
  bool lowered = false;  // a requested scale was larger than fits
  bool operator==(const WindowPlacement&) const = default;
};

// The largest whole-number scale, 1 to 16, at which the window with its frame fits an
// area of that size; 0 when not even scale 1 fits.
int LargestFittingScale(int areaWidth, int areaHeight, const WindowFrame& frame);

// The scale the window opens at, `requestedScale` (1 to 16) or without one (0) the
// largest that fits the usable area with the frame, and at least 1; a requested scale is
// lowered to the largest that fits. The window with its frame is centred in the area and
// kept inside it where it fits. An area of unknown size (empty) leaves the scale as
// requested (1 without a request), centred in it.
WindowPlacement PlaceWindow(int requestedScale, const ScreenArea& usable, const WindowFrame& frame);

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
