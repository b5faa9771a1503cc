#pragma once
// Where the synthesis and multiplication screens put what differs from the other topic
// screens (topic_geometry.h): their spectrum bars and the amplitude rows of the product.

namespace fourierlab {

// Where a screen puts its spectrum bars: x = barBase + barScale · order, on the spectrum's
// zero line.
struct BarGeometry {
  float barBase;
  float barScale;
};
inline constexpr BarGeometry kSynthesisBars = {450, 10};
inline constexpr BarGeometry kProductBars = {455, 5};

// The multiplication screen erases its plots down to y 452 (the others to 462).
inline constexpr int kProductPlotsEraseBottom = 452;

}  // namespace fourierlab
