#include "platform/sdl/picture_fit.h"

#include <algorithm>

#include "platform/canvas.h"

namespace fourierlab {

int ChooseWindowScale(int requestedScale, int screenWidth, int screenHeight) {
  if (requestedScale > 0) return std::min(requestedScale, kLargestWindowScale);
  if (screenWidth <= 0 || screenHeight <= 0) return 1;
  // 80 % of the screen: 640 * s <= 0.8 * width is s <= width / 800, likewise height / 600.
  constexpr int kWidthPerScale = kCanvasWidth * 5 / 4;
  constexpr int kHeightPerScale = kCanvasHeight * 5 / 4;
  const int scale = std::min(screenWidth / kWidthPerScale, screenHeight / kHeightPerScale);
  return std::clamp(scale, 1, kLargestWindowScale);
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
    rect.height = static_cast<int>(std::clamp<long long>(width * 3 / 4, 1, areaHeight));
  }
  rect.x = (areaWidth - rect.width) / 2;
  rect.y = (areaHeight - rect.height) / 2;
  return rect;
}

PictureRect FillPicture(int areaWidth, int areaHeight) {
  if (areaWidth <= 0 || areaHeight <= 0) return {};
  PictureRect rect;
  const long long width = std::min<long long>(areaWidth, areaHeight * 4LL / 3);
  rect.width = static_cast<int>(std::max(width, 1LL));
  rect.height = static_cast<int>(std::clamp<long long>(width * 3 / 4, 1, areaHeight));
  rect.x = (areaWidth - rect.width) / 2;
  rect.y = (areaHeight - rect.height) / 2;
  return rect;
}

int EnlargementBefore(const PictureRect& place) {
  const int scale = (place.height + kCanvasHeight - 1) / kCanvasHeight;
  return std::clamp(scale, 1, kLargestWindowScale);
}

}  // namespace fourierlab
