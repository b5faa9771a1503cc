/*
 * Paints a small plot with the painter and cuts that square out of the canvas as RGB bytes. The
 * two steps share only the canvas, so DrawProgramIcon must run first, and both need the same size.
 */
#include "app/program_icon.h"

#include <cmath>
#include <cstddef>

namespace fourierlab {
namespace {

// Colour numbers of the standard palette.
constexpr Colour kBlue{1};
constexpr Colour kDarkGrey{8};
constexpr Colour kLightRed{12};
constexpr Colour kYellow{14};
constexpr Colour kWhite{15};

// Adds sin(n * angle) / n over the odd orders; four harmonics mean orders 1, 3, 5 and 7. The
// factor 4/pi scales the sum towards a square wave of height 1, which it overshoots to about 1.18.
double SquareWaveSum(double angleRadians, int harmonics) {
  double sum = 0;
  for (int k = 0; k < harmonics; ++k) {
    const int order = 2 * k + 1;
    sum += std::sin(order * angleRadians) / order;
  }
  return sum * 4 / 3.14159265358979;
}

}  // namespace

void DrawProgramIcon(Display& d, int size) {
  d.painter().ClearScreen();
  d.painter().SetColours(kWhite, DisplayCode(0));
  const double s = size;
  const double middle = s / 2;
  const double swing = s * 0.3;
  const double left = s * 0.1;
  const double width = s * 0.8;
  d.painter().FillBox({0, 0, s - 1, s - 1}, kBlue);
  d.painter().DrawBox({0, 0, s - 1, s - 1}, kWhite);
  for (int i = 1; i < 8; ++i) {
    const double at = s * i / 8;
    d.painter().DrawLine({at, 2}, {at, s - 3}, kDarkGrey, 0xAAAA);
    d.painter().DrawLine({2, at}, {s - 3, at}, kDarkGrey, 0xAAAA);
  }
  d.painter().DrawLine({left, middle}, {left + width, middle}, kWhite);
  // The axis reaches 1.3 swings each way, so the sum's peaks of about 1.18 swings stay within its
  // height.
  d.painter().DrawLine({left, middle - swing * 1.3}, {left, middle + swing * 1.3}, kWhite);

  // Two periods across the plot, sampled finer than a pixel like the screens' curves.
  const int samples = size * 8;
  double lastX = 0, lastY = 0;
  for (int i = 0; i <= samples; ++i) {
    const double x = left + width * i / samples;
    const double angle = 4 * 3.14159265358979 * i / samples;
    d.painter().SetPixel({x, middle - swing * std::sin(angle)}, kLightRed);
    const double y = middle - swing * SquareWaveSum(angle, 4);
    // The first sample has no predecessor to join to.
    if (i > 0) {
      // The sum curve is drawn two pixels thick so that it reads at small sizes.
      d.painter().DrawLine({lastX, lastY}, {x, y}, kYellow);
      d.painter().DrawLine({lastX, lastY + 1}, {x, y + 1}, kYellow);
    }
    lastX = x;
    lastY = y;
  }
}

std::vector<std::uint8_t> IconPixels(const Canvas& canvas, int size) {
  std::vector<std::uint8_t> whole;
  canvas.ToRgb(whole);
  std::vector<std::uint8_t> rgb;
  for (int y = 0; y < size; ++y) {
    // Rows are a full canvas width apart at three bytes per pixel, so size must not exceed the
    // canvas width or height.
    const auto row = whole.begin() + static_cast<std::ptrdiff_t>(y) * kCanvasWidth * 3;
    rgb.insert(rgb.end(), row, row + size * 3);
  }
  return rgb;
}

}  // namespace fourierlab
