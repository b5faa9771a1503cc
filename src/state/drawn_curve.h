#pragma once
// The curve of the drawing screen: one period of a waveform that the user draws, picks
// from the starting shapes or brings in as sound, held as heights at evenly spaced times.

#include <array>

namespace fourierlab {

// One period spans 240 pixel columns of a plot (360 degrees at 1.5 degrees a column), so
// the curve keeps one height per column: point i stands at t = 1.5·i degrees.
inline constexpr int kCurvePoints = 240;
// Heights are held to the lower plot's frame, 110 units either side of its zero line.
inline constexpr float kCurveHeightLimit = 110;

struct DrawnCurve {
  // Upward heights in plot units (a height of 100 is 100 pixels above the zero line).
  std::array<float, kCurvePoints> heights{};
  // The fundamental's frequency of the sound the curve was taken from; 0 for a drawing.
  double fundamentalHz = 0;
  // The drawing cursor of the keyboard: its first point, and whether Left and Right move
  // it (drawing mode) instead of the harmonic selection.
  int cursor = 0;
  bool drawingMode = false;
  // The curve was given from outside (a sound or a start option): the next visit of the
  // screen keeps it instead of starting flat.
  bool given = false;
};

}  // namespace fourierlab
