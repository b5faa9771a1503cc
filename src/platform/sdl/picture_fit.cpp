/*
 * Works out in whole pixels where the picture goes, both on the desktop and inside the window.
 * PlaceWindow takes its limit from LargestFittingScale and then centres the window with its frame.
 * FitPicture and FillPicture place the picture in a drawing area; they share the 4 : 3 arithmetic,
 * but FitPicture uses it only below scale 1.
 */
#include "platform/sdl/picture_fit.h"

#include <algorithm>

#include "platform/canvas.h"

namespace fourierlab {

int LargestFittingScale(int areaWidth, int areaHeight, const WindowFrame& frame) {
  const long long width = static_cast<long long>(areaWidth) - frame.left - frame.right;
  const long long height = static_cast<long long>(areaHeight) - frame.top - frame.bottom;
  if (width < kCanvasWidth || height < kCanvasHeight) return 0;
  return static_cast<int>(std::min<long long>({width / kCanvasWidth, height / kCanvasHeight, kLargestWindowScale}));
}

WindowPlacement PlaceWindow(int requestedScale, const ScreenArea& usable, const WindowFrame& frame) {
  WindowPlacement placement;
  const int requested = std::clamp(requestedScale, 0, kLargestWindowScale);
  if (usable.width <= 0 || usable.height <= 0) {
    placement.scale = std::max(requested, 1);
    placement.x = usable.x + (usable.width - kCanvasWidth * placement.scale) / 2;
    placement.y = usable.y + (usable.height - kCanvasHeight * placement.scale) / 2;
    return placement;
  }
  // LargestFittingScale may return 0, but a window needs at least scale 1. With 1920 x 1080 usable
  // and a 40 pixel title bar, the width allows 3 and the height 1040 / 480 = 2, so the scale is 2.
  const int fits = std::max(LargestFittingScale(usable.width, usable.height, frame), 1);
  placement.scale = requested > 0 ? std::min(requested, fits) : fits;
  placement.lowered = requested > fits;
  // Centred with its frame; where it does not fit, its title bar stays on the screen.
  const auto place = [](int start, int length, int before, int size, int after) {
    // A negative spare is cut to 0 below, which puts the frame's top left corner at the start of
    // the area. For 1080 rows, a 40 pixel title bar and a 960 pixel picture, spare is 80 and the
    // picture starts at 40 + 40 = 80.
    const int spare = length - (before + size + after);
    return start + before + std::max(spare / 2, 0);
  };
  placement.x = place(usable.x, usable.width, frame.left, kCanvasWidth * placement.scale, frame.right);
  placement.y = place(usable.y, usable.height, frame.top, kCanvasHeight * placement.scale, frame.bottom);
  return placement;
}

PictureRect FitPicture(int areaWidth, int areaHeight) {
  if (areaWidth <= 0 || areaHeight <= 0) return {};
  PictureRect rect;
  const int scale = std::min(areaWidth / kCanvasWidth, areaHeight / kCanvasHeight);
  if (scale >= 1) {
    rect.width = kCanvasWidth * scale;
    rect.height = kCanvasHeight * scale;
  } else {
    // 4 : 3, computed in 64 bits so that no area size can overflow.
    const long long width = std::min<long long>(areaWidth, areaHeight * 4LL / 3);
    rect.width = static_cast<int>(std::max(width, 1LL));
    // The lower limit matters for tiny areas: a width of 1 would give a height of 0.
    rect.height = static_cast<int>(std::clamp<long long>(width * 3 / 4, 1, areaHeight));
  }
  rect.x = (areaWidth - rect.width) / 2;
  rect.y = (areaHeight - rect.height) / 2;
  return rect;
}

PictureRect FillPicture(int areaWidth, int areaHeight) {
  if (areaWidth <= 0 || areaHeight <= 0) return {};
  PictureRect rect;
  // In 1920 x 1080 the height decides: 1080 * 4 / 3 = 1440 columns, leaving 240 on each side.
  const long long width = std::min<long long>(areaWidth, areaHeight * 4LL / 3);
  rect.width = static_cast<int>(std::max(width, 1LL));
  rect.height = static_cast<int>(std::clamp<long long>(width * 3 / 4, 1, areaHeight));
  rect.x = (areaWidth - rect.width) / 2;
  rect.y = (areaHeight - rect.height) / 2;
  return rect;
}

int EnlargementBefore(const PictureRect& place) {
  // Rounds up: a height of 1080 is 2.25 canvases and gives 3.
  const int scale = (place.height + kCanvasHeight - 1) / kCanvasHeight;
  return std::clamp(scale, 1, kLargestWindowScale);
}

}  // namespace fourierlab
