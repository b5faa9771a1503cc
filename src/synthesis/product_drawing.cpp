// The picture of the multiplication screen: its axes and spectrum panel, the two factor
// curves with their product, the spectrum bars and the notes.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "state/program.h"
#include "screens/topic_geometry.h"
#include "display/font.h"
#include "screens/topic_plots.h"
#include "synthesis/multiplication.h"
#include "synthesis/series_terms.h"

namespace fourierlab {
namespace {


// The product curve and bars are drawn at a twenty-fifth of the voltage scale.
constexpr float kProductCurveDivisor = 25;
constexpr double kProductBarDivisor = 50;

struct PanelLabel {
  int x;
  const char* text;
};
constexpr PanelLabel kOrderLabels[] = {{459, "1.H"}, {478, "5."},  {501, "10."}, {527, "15."},
                                       {549, "20."}, {574, "25."}, {599, "30."}, {622, "35."}};

struct Note {
  int y;
  bool light;  // LightFont in ink14, else SmallFont in ink15
};
constexpr Note kNotes[] = {
    {340, true},
    {352, true},
    {364, true},
    {376, true},
    {388, true},
    {400, true},
    {420, false},
    {430, false},
    {440, false},
};

// Draws with `draw`, or replays what it drew the last time with the same key.
template <typename Key>
void DrawRecordedPart(Program& p, RecordedPart<Key>& part, const Key& key, const std::function<void()>& draw) {
  if (part.key == key) {
    p.painter.Replay(part.drawing);
    return;
  }
  part.drawing = p.painter.Record(draw);
  part.key = key;
}

void DrawProductSpectrumPanelParts(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  g.FillBox({453, 17, 638, p.spectrumBottom}, c.paper7);
  for (int x = 460; x <= 630; x += 5) g.DrawLine({x, 119}, {x, 121}, c.ink8);
  for (int x = 480; x <= 630; x += 25) g.DrawLine({x, 122}, {x, 124}, c.ink8);
  DrawSpectrumGrid(p);
  g.DrawBox({460, p.spectrumTop, 635, p.spectrumBottom}, c.ink8, kDotted);
  g.DrawLine({460, topic::kSpectrumZeroY}, {635, topic::kSpectrumZeroY}, c.ink8);
  g.DrawText({468, 22}, SmallFont, c.ink15, p.texts.spectrumCaption);
  g.DrawText({498, 32}, SmallFont, c.ink15, p.texts.productSpectrumCaption);
  for (const PanelLabel& label : kOrderLabels) {
    g.DrawText({label.x, 124}, SmallFont, c.ink8, label.text);
  }
}

// The panel depends on nothing but its colours and the spectrum's top and bottom.
void DrawProductSpectrumPanel(Program& p) {
  const ColourRoles& c = p.colours;
  DrawRecordedPart(p, p.productPanel,
                   ProductPanelKey{.paperColour = c.paper7,
                                   .frameColour = c.ink8,
                                   .captionColour = c.ink15,
                                   .spectrumTop = p.spectrumTop,
                                   .spectrumBottom = p.spectrumBottom},
                   [&p] { DrawProductSpectrumPanelParts(p); });
}

struct ProductColours {
  Colour first, second, product;
};

// The samples a run lists for their points outside the plot rows, at most.
constexpr int kOutsideSamples = 512;

// The points inside the plot rows of samples `from` up to `to` (excluded), both factors
// and their product; each sample with a point on the canvas outside the plot rows is
// listed in `outside` instead, for SetOutsideProductPoints, and `outsideCount` says how
// many. Returns the sample after the last one it went over: `to`, or less where the list
// has become full. `t` goes on by a step for each sample passed. A function of its own
// with no call in it, so that its loop keeps its values in registers.
[[gnu::noinline]] int StoreProductRun(const Painter::CurvePoints points, const float* values1, const float* values2,
                                      const int* columns, float amplitude1, float amplitude2,
                                      const ProductColours colours, int from, int to, float& t, int* outside,
                                      int& outsideCount) {
  float time = t;
  int i = from;
  int listed = 0;
  for (;;) {
#if defined(__SSE2__)
    // Four samples at a time while all their points fall inside the plot rows: the same
    // floats as one at a time below, lane by lane.
    const __m128 scale1 = _mm_set1_ps(amplitude1), scale2 = _mm_set1_ps(amplitude2);
    const __m128 upper = _mm_set1_ps(topic::kUpperZeroLine), lower = _mm_set1_ps(topic::kLowerZeroLine);
    const __m128 divisor = _mm_set1_ps(kProductCurveDivisor);
    for (; to - i >= 4; i += 4) {
      const __m128 c1 = _mm_mul_ps(scale1, _mm_loadu_ps(values1 + i));
      const __m128 c2 = _mm_mul_ps(scale2, _mm_loadu_ps(values2 + i));
      if (!points.SetFourSamplesInsidePlots(_mm_loadu_si128(reinterpret_cast<const __m128i*>(columns + i)),
                                            _mm_sub_ps(upper, c1), colours.first, _mm_sub_ps(upper, c2),
                                            colours.second, _mm_sub_ps(lower, _mm_div_ps(_mm_mul_ps(c1, c2), divisor)),
                                            colours.product)) {
        break;
      }
      time += kProductStepDegrees;
      time += kProductStepDegrees;
      time += kProductStepDegrees;
      time += kProductStepDegrees;
    }
    // Those four (or the last few) one at a time.
    const int end = std::min(to, i + 4);
#else
    const int end = to;
#endif
    for (; i < end; ++i, time += kProductStepDegrees) {
      const int column = columns[i];
      if (column < 0) continue;
      const float c1 = amplitude1 * values1[i];
      const float c2 = amplitude2 * values2[i];
      bool off = points.SetInsidePlots(column, topic::kUpperZeroLine - c1, colours.first);
      off |= points.SetInsidePlots(column, topic::kUpperZeroLine - c2, colours.second);
      off |= points.SetInsidePlots(column, topic::kLowerZeroLine - c1 * c2 / kProductCurveDivisor, colours.product);
      if (off) {
        outside[listed++] = i;
        if (listed == kOutsideSamples) {
          ++i;
          time += kProductStepDegrees;
          t = time;
          outsideCount = listed;
          return i;
        }
      }
    }
    if (i == to) break;
  }
  t = time;
  outsideCount = listed;
  return i;
}

// The points outside the plot rows of the samples a run listed, in their order: marks and
// the plain points of the plot rows never share a pixel, so noting the marks after the
// run's plain points gives the pixels and marks of setting each point in turn.
void SetOutsideProductPoints(const Painter::CurvePoints points, const float* values1, const float* values2,
                             const int* columns, float amplitude1, float amplitude2, const ProductColours colours,
                             const int* outside, int outsideCount) {
  for (int k = 0; k < outsideCount; ++k) {
    const int i = outside[k];
    const int column = columns[i];
    const float c1 = amplitude1 * values1[i];
    const float c2 = amplitude2 * values2[i];
    points.SetOutsidePlots(column, topic::kUpperZeroLine - c1, colours.first);
    points.SetOutsidePlots(column, topic::kUpperZeroLine - c2, colours.second);
    points.SetOutsidePlots(column, topic::kLowerZeroLine - c1 * c2 / kProductCurveDivisor, colours.product);
  }
}

}  // namespace

void DrawProductAxes(Program& p) {
  DrawSeriesPlots(p, kProductPlotsEraseBottom);
  DrawProductSpectrumPanel(p);
}

void DrawProductCurves(Program& p) {
  Display& d = p.display;
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  // The terms are read at every sample: a key pressed during the pass changes the rest.
  const Colour firstColour = c.ink2, secondColour = c.ink5, productColour = c.ink14;
  const auto factors = TermComponents(p, CurveShape::Cosine, 2);
  if (factors.size() == 2) {
    std::vector<SignalComponent> scaled = {factors[0]};
    scaled[0].amplitude /= kProductCurveDivisor;
    d.SetLowerPlotProduct(scaled, {factors[1]});
  } else {
    d.SetLowerPlotSignal({});
  }
  const TermSines& first = TermSinesOf(p, 1, CurveShape::Cosine, kProductStepDegrees);
  const TermSines& second = TermSinesOf(p, 2, CurveShape::Cosine, kProductStepDegrees);
  // The terms change only when a handler runs at a poll point: until then both factors
  // are their amplitudes times the unit curves, checked once. Where they are, the samples
  // up to the next poll point that can do more than count down are drawn in one run, from
  // locals only.
  const Painter::CurvePoints points = g.curvePoints();
  std::uint64_t checkedAfter = d.handlerRuns() - 1;
  bool tablesFit = false;
  float amplitude1 = 0, amplitude2 = 0;
  int tableSamples = 0;
  int i = 0;
  for (float t = 0; t <= kSampleEndDegrees;) {
    d.PollKeyTraps();
    if (d.handlerRuns() != checkedAfter) {
      checkedAfter = d.handlerRuns();
      tablesFit = SinesFit(first, p.Term(1), CurveShape::Cosine, kProductStepDegrees) &&
                  SinesFit(second, p.Term(2), CurveShape::Cosine, kProductStepDegrees);
      amplitude1 = p.Term(1).amplitude;
      amplitude2 = p.Term(2).amplitude;
      tableSamples = static_cast<int>(std::min(first.values.size(), second.values.size()));
    }
    if (!tablesFit || i >= tableSamples) {
      const float c1 = SampledTermValue(first, p.Term(1), CurveShape::Cosine, kProductStepDegrees, i, t);
      const float c2 = SampledTermValue(second, p.Term(2), CurveShape::Cosine, kProductStepDegrees, i, t);
      const int column = first.columns[static_cast<std::size_t>(i)];
      if (column >= 0) {
        points.Set(column, topic::kUpperZeroLine - c1, firstColour);
        points.Set(column, topic::kUpperZeroLine - c2, secondColour);
        points.Set(column, topic::kLowerZeroLine - c1 * c2 / kProductCurveDivisor, productColour);
      }
      t += kProductStepDegrees;
      ++i;
      continue;
    }
    // This sample and the following ones whose poll points only count down; the tables
    // hold exactly the samples of the sweep, so each of them is one.
    const int quiet = std::min(d.QuietPolls(), tableSamples - i - 1);
    d.PassQuietPolls(quiet);
    const float* values1 = first.values.data();
    const float* values2 = second.values.data();
    const int* columns = first.columns.data();
    const ProductColours colours{firstColour, secondColour, productColour};
    // The plain points of the run first, then the marks of those outside the plot rows,
    // before the next poll point.
    std::array<int, kOutsideSamples> outside;
    for (const int end = i + 1 + quiet; i < end;) {
      int outsideCount = 0;
      i = StoreProductRun(points, values1, values2, columns, amplitude1, amplitude2, colours, i, end, t,
                          outside.data(), outsideCount);
      SetOutsideProductPoints(points, values1, values2, columns, amplitude1, amplitude2, colours, outside.data(),
                              outsideCount);
    }
  }
  DrawRecordedPart(p, p.productCaptions, TwoColoursKey{c.ink14, c.ink1}, [&p] {
    const ColourRoles& colours = p.colours;
    p.painter.DrawText({62, 231}, BoldFont, colours.ink14, p.texts.productCurveCaption);
    p.painter.DrawText({20, 453}, SmallFont, colours.ink1, p.texts.productScaleNote);
  });
}

void DrawProductBars(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  const double height = static_cast<double>(p.Term(1).amplitude) *
                        static_cast<double>(p.Term(2).amplitude) / kProductBarDivisor;
  const double freeEnd = topic::kSpectrumZeroY - height;
  const float differenceX =
      SinglePrecisionPosition(kProductBars.barBase, kProductBars.barScale, p.differenceOrder);
  const float sumX = SinglePrecisionPosition(kProductBars.barBase, kProductBars.barScale, p.sumOrder);
  g.DrawBar({differenceX, freeEnd}, topic::kSpectrumZeroY, c.ink1);
  g.DrawBar({sumX, freeEnd}, topic::kSpectrumZeroY, c.ink4);
  if (p.Term(1).order != 0) DrawTermBar(p, p.Term(1), kProductBars, c.ink2);
  if (p.Term(2).order != 0) DrawTermBar(p, p.Term(2), kProductBars, c.ink5);
}

void DrawProductNotes(Program& p) {
  Painter& g = p.painter;
  const ColourRoles& c = p.colours;
  static_assert(std::size(kNotes) == std::tuple_size_v<decltype(Catalogue::productNotes)>);
  DrawRecordedPart(p, p.productNotes, TwoColoursKey{c.ink14, c.ink15}, [&] {
    for (std::size_t i = 0; i < std::size(kNotes); ++i) {
      const Note& note = kNotes[i];
      if (note.light) {
        g.DrawText({453, note.y}, LightFont, c.ink14, p.texts.productNotes[i]);
      } else {
        g.DrawText({453, note.y}, SmallFont, c.ink15, p.texts.productNotes[i]);
      }
    }
  });
}

}  // namespace fourierlab
