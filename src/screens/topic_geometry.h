#pragma once
// Where the parts of the topic screens stand, in canvas pixels. The drawing and the
// pointer's hit maps both read these, so a plot, a zero line or a bar is placed once.
// Every position is x first; a rectangle names its corners, both included.


namespace fourierlab::topic {

// The two plots on the left: frame, zero line and dotted grid from x 20 to 440. The
// lower plot's labels stand `labelShift` pixels below the upper plot's; the time label
// of each at (420, timeLabelY).
struct PlotGeometry {
  int top;
  int bottom;
  int zeroY;
  int tickHalf;  // the ticks on the zero line reach this far above and below it
  int labelShift;
  int timeLabelY;
};
inline constexpr int kPlotLeft = 20;
inline constexpr int kPlotRight = 440;
inline constexpr PlotGeometry kUpperPlot = {20, 220, 120, 1, 0, 140};
inline constexpr PlotGeometry kLowerPlot = {230, 450, 340, 2, 220, 340};
// The zero lines as the curves' single-precision arithmetic uses them.
inline constexpr float kUpperZeroLine = static_cast<float>(kUpperPlot.zeroY);
inline constexpr float kLowerZeroLine = static_cast<float>(kLowerPlot.zeroY);

// What a pass erases before it draws the plots: (20, 17) to (442, bottom), the bottom
// given by the screen (462, or 452 on the multiplication screen).
inline constexpr int kPlotsEraseLeft = 20;
inline constexpr int kPlotsEraseTop = 17;
inline constexpr int kPlotsEraseRight = 442;
inline constexpr int kPlotsEraseBottom = 462;

// The spectrum panel on the right, from x 453 to 638; its bars stand on the zero line of
// the upper plot, the bar of order n at x = 450 + 10·n (x = 455 + 5·n on the
// multiplication screen), one unit of amplitude one pixel up.
inline constexpr int kSpectrumLeft = 453;
inline constexpr int kSpectrumRight = 638;
inline constexpr int kSpectrumZeroY = kUpperPlot.zeroY;
inline constexpr int kBarBaseX = 450;
inline constexpr int kBarSpacing = 10;
inline constexpr float SeriesBarX(int order) {
  return static_cast<float>(kBarBaseX) + static_cast<float>(kBarSpacing) * static_cast<float>(order);
}
// The amplitude a bar reaches up to the pixel row y.
inline constexpr float BarAmplitudeAtRow(double y) { return static_cast<float>(kSpectrumZeroY) - static_cast<float>(y); }

// The marker strip under the spectrum: the arrow under the selected bar and its label,
// erased by every pass from (447, 220) to (635, 240). The arrow of order n stands at
// x = 10·n + 447, y 221, its label at x = 10·n + 440, y 231.
inline constexpr int kMarkerStripLeft = 447;
inline constexpr int kMarkerStripTop = 220;
inline constexpr int kMarkerStripRight = 635;
inline constexpr int kMarkerStripBottom = 240;
inline constexpr int kMarkerArrowY = 221;
inline constexpr int kMarkerLabelY = 231;
// The strip over the marker that a change of selection blanks: (455, 202) to (630, 220).
inline constexpr int kMarkerEdgeLeft = 455;
inline constexpr int kMarkerEdgeTop = 202;
inline constexpr int kMarkerEdgeRight = 630;
inline constexpr int kMarkerEdgeBottom = 220;

// The edit bar in the bottom band: its texts from (1, 464) to (550, 478), the
// "<┘=Menü" button from x 486 to 551.
inline constexpr int kEditBarLeft = 1;
inline constexpr int kEditBarTop = 464;
inline constexpr int kEditBarRight = 550;
inline constexpr int kEditBarBottom = 478;
inline constexpr int kEditBarTextY = 466;
inline constexpr int kMenuButtonLeft = 486;
inline constexpr int kMenuButtonRight = 551;
// The four key caps of the edit bar, Left, Right, Up and Down: where each is drawn, and
// the columns its button takes in the band from y 464 to 479.
struct EditBarKey {
  int capX;
  int buttonLeft;
  int buttonRight;
};
inline constexpr EditBarKey kEditBarKeys[] = {{93, 89, 106}, {108, 107, 123}, {184, 180, 197}, {199, 198, 214}};
// The cell between the dividers at x 331 and 485, empty on the series and decomposition
// screens: the figures of the ideal curve stand there while it is shown.
inline constexpr int kFiguresCellLeft = 332;
inline constexpr int kFiguresCellRight = 484;
inline constexpr int kFiguresTextX = 334;
inline constexpr int kFiguresTextY = 468;

}  // namespace fourierlab::topic
