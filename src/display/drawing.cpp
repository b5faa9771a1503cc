// Lines, boxes and points on the canvas. Everything off the canvas is dropped.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <unordered_map>

#include "display/painter.h"

namespace fourierlab {
namespace {

// Lines longer than this are first cut to a square around the canvas, so no coordinate a
// screen computes can make a line step for ages.
constexpr double kStepLimit = 1 << 20;

// Cuts the segment to the square |x|, |y| <= kStepLimit (Liang-Barsky); false when nothing
// of it lies inside.
bool CutToStepLimit(double& x1, double& y1, double& x2, double& y2) {
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 + kStepLimit, kStepLimit - x1, y1 + kStepLimit, kStepLimit - y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double r = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, r);
    else t1 = std::min(t1, r);
    if (t0 > t1) return false;
  }
  const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
  x2 = x1 + t1 * dx;
  y2 = y1 + t1 * dy;
  x1 = ax;
  y1 = ay;
  return true;
}

}  // namespace

void Painter::StyledLine(double fx1, double fy1, double fx2, double fy2, Colour colour, std::uint16_t style) {
  if (!std::isfinite(fx1) || !std::isfinite(fy1) || !std::isfinite(fx2) || !std::isfinite(fy2)) return;
  if (std::max({std::fabs(fx1), std::fabs(fy1), std::fabs(fx2), std::fabs(fy2)}) > kStepLimit &&
      !CutToStepLimit(fx1, fy1, fx2, fy2))
    return;
  int x1 = static_cast<int>(std::nearbyint(fx1)), y1 = static_cast<int>(std::nearbyint(fy1));
  int x2 = static_cast<int>(std::nearbyint(fx2)), y2 = static_cast<int>(std::nearbyint(fy2));
  // Lines run from the end point with the smaller x (for vertical lines, the smaller y).
  if (x2 < x1 || (x2 == x1 && y2 < y1)) {
    std::swap(x1, x2);
    std::swap(y1, y2);
  }
  // A line wholly beside the canvas draws nothing.
  if (x2 < 0 || x1 >= kCanvasWidth || std::max(y1, y2) < 0 || std::min(y1, y2) >= kCanvasHeight) return;
  Canvas& canvas = canvas_;
  const Colour colourNumber = colour;
  // Rows and columns, as the grids of the plots are, step straight along the line: the
  // same pixels and the same style bits as the general walk below.
  if (y1 == y2) {
    if (y1 < 0 || y1 >= kCanvasHeight) return;
    const int first = std::max(x1, 0), last = std::min(x2, kCanvasWidth - 1);
    if (style == kSolid) {
      canvas.FillSpan(first, last, y1, colourNumber);
      return;
    }
    for (int x = first; x <= last; ++x) {
      if ((style >> (15 - ((x - x1) & 15))) & 1) canvas.Put(x, y1, colourNumber);
    }
    return;
  }
  if (x1 == x2) {
    if (x1 < 0 || x1 >= kCanvasWidth) return;
    const int first = std::max(y1, 0), last = std::min(y2, kCanvasHeight - 1);
    if (drawingBar_) {
      for (int y = first; y <= last; ++y) {
        if (y >= firstSpectrumRow_ && y <= lastSpectrumRow_) {
          canvas.Put(x1, y, colourNumber);
        } else {
          PutCurveMark(y * kCanvasWidth + x1, colourNumber);
        }
      }
      return;
    }
    for (int y = first; y <= last; ++y) {
      if ((style >> (15 - ((y - y1) & 15))) & 1) canvas.Put(x1, y, colourNumber);
    }
    return;
  }
  const int dx = x2 - x1, dy = std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx - dy;
  int x = x1, y = y1, bit = 0;
  for (;;) {
    if (((style >> (15 - bit)) & 1) && Canvas::Inside(x, y)) canvas.Put(x, y, colourNumber);
    bit = (bit + 1) & 15;
    if (x == x2 && y == y2) break;
    const int e2 = 2 * err;
    if (e2 > -dy) {
      err -= dy;
      ++x;
    }
    if (e2 < dx) {
      err += dx;
      y += sy;
    }
  }
}

void Painter::SetColours(Colour inkColour) { ink = inkColour; }

void Painter::SetColours(Colour inkColour, DisplayCode background) {
  ink = inkColour;
  canvas_.SetBackground(background);
}

void Painter::ClearScreen() {
  if (areaObserver) areaObserver(0, 0, kCanvasWidth - 1, kCanvasHeight - 1);
  canvas_.Fill(Colour(0));
  curveMarks_.clear();
  ForgetMarkBounds();
  firstPlotRow_ = 0;
  lastPlotRow_ = kCanvasHeight - 1;
  firstSpectrumRow_ = 0;
  lastSpectrumRow_ = kCanvasHeight - 1;
  cursorRow = 1;
  cursorColumn = 1;
}

void Painter::DrawLine(Point from, Point to, Colour colour, std::uint16_t style) {
  StyledLine(from.x, from.y, to.x, to.y, colour, style);
}

void Painter::DrawColumnSteps(int firstColumn, const double* rows, int count, Colour colour) {
  Canvas& canvas = canvas_;
  for (int i = 0; i + 1 < count; ++i) {
    const int x1 = firstColumn + i;
    const double from = rows[i], to = rows[i + 1];
    // Both ends on the canvas (NaN fails too): StyledLine's walk for a line one column
    // wide, from the left end; anything else goes the whole way.
    if (!(x1 >= 0 && x1 + 1 < kCanvasWidth && from >= 0 && from <= kCanvasHeight - 1 && to >= 0 &&
          to <= kCanvasHeight - 1)) {
      StyledLine(x1, from, x1 + 1, to, colour, kSolid);
      continue;
    }
    const int y1 = static_cast<int>(std::nearbyint(from)), y2 = static_cast<int>(std::nearbyint(to));
    const int dy = std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
    int err = 1 - dy;
    int x = x1, y = y1;
    for (;;) {
      canvas.Put(x, y, colour);
      if (x == x1 + 1 && y == y2) break;
      const int e2 = 2 * err;
      if (e2 > -dy) {
        err -= dy;
        ++x;
      }
      if (e2 < 1) {
        err += 1;
        y += sy;
      }
    }
  }
}

void Painter::DrawBox(Rect box, Colour colour, std::uint16_t style) {
  const double x1 = box.left, y1 = box.top, x2 = box.right, y2 = box.bottom;
  if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) return;
  StyledLine(x1, y1, x2, y1, colour, style);
  StyledLine(x2, y1, x2, y2, colour, style);
  StyledLine(x2, y2, x1, y2, colour, style);
  StyledLine(x1, y2, x1, y1, colour, style);
}

namespace {

// The pixels of FillBox's box, clamped to the canvas; false where it covers none.
bool FilledPixels(Rect box, int& x1, int& y1, int& x2, int& y2) {
  const double fx1 = box.left, fy1 = box.top, fx2 = box.right, fy2 = box.bottom;
  if (!std::isfinite(fx1) || !std::isfinite(fy1) || !std::isfinite(fx2) || !std::isfinite(fy2)) return false;
  auto clampX = [](double v) { return static_cast<int>(std::nearbyint(std::clamp(v, -1.0, double{kCanvasWidth}))); };
  auto clampY = [](double v) { return static_cast<int>(std::nearbyint(std::clamp(v, -1.0, double{kCanvasHeight}))); };
  x1 = clampX(fx1), x2 = clampX(fx2), y1 = clampY(fy1), y2 = clampY(fy2);
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, kCanvasWidth - 1);
  y2 = std::min(y2, kCanvasHeight - 1);
  return x1 <= x2 && y1 <= y2;
}

}  // namespace

void Painter::FillBox(Rect box, Colour colour) {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  if (!FilledPixels(box, x1, y1, x2, y2)) return;
  Canvas& canvas = canvas_;
  if (areaObserver) areaObserver(x1, y1, x2, y2);
  for (int y = y1; y <= y2; ++y) canvas.FillSpan(x1, x2, y, colour);
  ForgetCurveMarks(x1, y1, x2, y2);
}

void Painter::ReplayAfterFill(const RecordedDrawing& drawing, Rect box) {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  const bool filled = FilledPixels(box, x1, y1, x2, y2);
  if (filled && areaObserver) areaObserver(x1, y1, x2, y2);
  Replay(drawing);
  if (filled) ForgetCurveMarks(x1, y1, x2, y2);
}

void Painter::SetPlotRows(int firstRow, int lastRow) {
  firstPlotRow_ = std::clamp(firstRow, 0, kCanvasHeight - 1);
  lastPlotRow_ = std::clamp(lastRow, firstPlotRow_, kCanvasHeight - 1);
}

void Painter::SetSpectrumRows(int firstRow, int lastRow) {
  firstSpectrumRow_ = std::clamp(firstRow, 0, kCanvasHeight - 1);
  lastSpectrumRow_ = std::clamp(lastRow, firstSpectrumRow_, kCanvasHeight - 1);
}

void Painter::DrawBar(Point freeEnd, double footY, Colour colour) {
  drawingBar_ = true;
  StyledLine(freeEnd.x, freeEnd.y, freeEnd.x, footY, colour, kSolid);
  drawingBar_ = false;
}

void Painter::PutCurveMark(int offset, Colour colour) {
  std::uint8_t& pixel = canvas_.data()[static_cast<std::size_t>(offset)];
  const auto drawn = static_cast<std::uint8_t>(colour.number());
  if (pixel == drawn) return;
  curveMarks_.push_back({offset, pixel, drawn, markCurve_});
  HoldMarkInBounds(offset);
  pixel = drawn;
}

void Painter::EraseCurveMarks() {
  // Newest first, so that a pixel marked twice gets back what stood there before both; a
  // mark that something else has drawn over since stays as that drawing left it.
  std::uint8_t* pixels = canvas_.data();
  for (auto mark = curveMarks_.rbegin(); mark != curveMarks_.rend(); ++mark) {
    std::uint8_t& pixel = pixels[static_cast<std::size_t>(mark->offset)];
    if (pixel == mark->drawn) pixel = mark->covered;
  }
  curveMarks_.clear();
  ForgetMarkBounds();
}

void Painter::EraseCurveMarks(int curve) {
  // The marks of one curve come out of each pixel's pile of marks: where one of another
  // curve lies above, that one now covers what this one covered.
  std::uint8_t* pixels = canvas_.data();
  std::unordered_map<int, std::size_t> above;  // offset -> the nearest kept mark above
  for (std::size_t i = curveMarks_.size(); i-- > 0;) {
    const CurveMark& mark = curveMarks_[i];
    const auto upper = above.find(mark.offset);
    if (mark.curve != curve) {
      above[mark.offset] = i;
      continue;
    }
    if (upper != above.end()) {
      CurveMark& cover = curveMarks_[upper->second];
      if (cover.covered == mark.drawn) cover.covered = mark.covered;
      continue;
    }
    std::uint8_t& pixel = pixels[static_cast<std::size_t>(mark.offset)];
    if (pixel == mark.drawn) pixel = mark.covered;
  }
  std::erase_if(curveMarks_, [curve](const CurveMark& mark) { return mark.curve == curve; });
  if (curveMarks_.empty()) ForgetMarkBounds();
}

void Painter::ForgetCurveMarks(int x1, int y1, int x2, int y2) {
  // A box that misses every mark forgets none, without going over them.
  if (curveMarks_.empty() || x2 < marksLeft_ || x1 > marksRight_ || y2 < marksTop_ || y1 > marksBottom_) return;
  std::erase_if(curveMarks_, [&](const CurveMark& mark) {
    const int x = mark.offset % kCanvasWidth, y = mark.offset / kCanvasWidth;
    return x >= x1 && x <= x2 && y >= y1 && y <= y2;
  });
  if (curveMarks_.empty()) ForgetMarkBounds();
}

std::vector<std::uint8_t> Painter::SaveBox(int x1, int y1, int x2, int y2) const {
  std::vector<std::uint8_t> saved;
  if (!Canvas::Inside(x1, y1) || !Canvas::Inside(x2, y2) || x1 > x2 || y1 > y2) return saved;
  const int width = x2 - x1 + 1;
  saved.reserve(static_cast<std::size_t>(width * (y2 - y1 + 1)));
  for (int y = y1; y <= y2; ++y) {
    const auto row = canvas_.pixels().begin() + static_cast<std::ptrdiff_t>(y * kCanvasWidth + x1);
    saved.insert(saved.end(), row, row + width);
  }
  return saved;
}

void Painter::RestoreBox(int x1, int y1, int x2, int y2, const std::vector<std::uint8_t>& saved) {
  if (!Canvas::Inside(x1, y1) || !Canvas::Inside(x2, y2) || x1 > x2 || y1 > y2) return;
  const int width = x2 - x1 + 1;
  if (saved.size() != static_cast<std::size_t>(width * (y2 - y1 + 1))) return;
  if (areaObserver) areaObserver(x1, y1, x2, y2);
  for (int y = y1; y <= y2; ++y) {
    canvas_.PutSpan(x1, y, saved.data() + static_cast<std::ptrdiff_t>((y - y1) * width), width);
  }
}

Painter::RecordedDrawing Painter::Record(const std::function<void()>& draw) {
  // The drawing runs over a canvas of a value no colour number has, so every pixel that
  // differs from it afterwards is one the drawing set; then the pixels it did not set are
  // put back.
  static constexpr std::uint8_t kUnset = 0xFF;
  const auto before = canvas_.pixels();
  if (textObserver || areaObserver) {
    // Those who watch the texts see the drawing once over the real picture; the recording
    // itself then runs unwatched over the picture as it was.
    draw();
    for (int y = 0; y < kCanvasHeight; ++y) canvas_.PutSpan(0, y, before.data() + y * kCanvasWidth, kCanvasWidth);
    auto texts = std::move(textObserver);
    auto areas = std::move(areaObserver);
    textObserver = nullptr;
    areaObserver = nullptr;
    RecordedDrawing drawing = Record(draw);
    textObserver = std::move(texts);
    areaObserver = std::move(areas);
    return drawing;
  }
  const std::array<std::uint8_t, kCanvasWidth> unsetRow = [] {
    std::array<std::uint8_t, kCanvasWidth> row{};
    row.fill(kUnset);
    return row;
  }();
  for (int y = 0; y < kCanvasHeight; ++y) canvas_.PutSpan(0, y, unsetRow.data(), kCanvasWidth);
  draw();
  RecordedDrawing drawing;
  std::array<std::uint8_t, kCanvasWidth> row{};
  for (int y = 0; y < kCanvasHeight; ++y) {
    const int rowStart = y * kCanvasWidth;
    for (int x = 0; x < kCanvasWidth; ++x) {
      const std::uint8_t value = canvas_.pixels()[static_cast<std::size_t>(rowStart + x)];
      if (value == kUnset) {
        row[static_cast<std::size_t>(x)] = before[static_cast<std::size_t>(rowStart + x)];
        continue;
      }
      row[static_cast<std::size_t>(x)] = value;
      if (x > 0 && canvas_.pixels()[static_cast<std::size_t>(rowStart + x - 1)] != kUnset) {
        ++drawing.runs.back().count;
      } else {
        drawing.runs.push_back({rowStart + x, 1});
      }
      drawing.colours.push_back(value);
    }
    canvas_.PutSpan(0, y, row.data(), kCanvasWidth);
  }
  return drawing;
}

namespace {

// Copies `count` bytes. Runs of text are mostly a few pixels long, and a copy
// of up to 16 is two overlapping moves of a fixed size instead of a call.
void CopyRun(std::uint8_t* to, const std::uint8_t* from, int count) {
  const auto size = static_cast<std::size_t>(count);
  const auto pair = [&](auto word) {
    decltype(word) last;
    std::memcpy(&word, from, sizeof word);
    std::memcpy(&last, from + size - sizeof word, sizeof word);
    std::memcpy(to, &word, sizeof word);
    std::memcpy(to + size - sizeof word, &last, sizeof word);
  };
  if (size > 16) {
    std::memcpy(to, from, size);
  } else if (size >= 8) {
    pair(std::uint64_t{});
  } else if (size >= 4) {
    pair(std::uint32_t{});
  } else if (size >= 2) {
    pair(std::uint16_t{});
  } else if (size == 1) {
    *to = *from;
  }
}

}  // namespace

void Painter::Replay(const RecordedDrawing& drawing) {
  std::uint8_t* const pixels = canvas_.data();
  const std::uint8_t* colours = drawing.colours.data();
  for (const RecordedDrawing::Run& run : drawing.runs) {
    CopyRun(pixels + run.offset, colours, run.count);
    colours += run.count;
  }
}

Painter::KeptArea Painter::KeepArea(int x1, int y1, int x2, int y2) const {
  KeptArea area{std::max(x1, 0), std::max(y1, 0), std::min(x2, kCanvasWidth - 1),
                std::min(y2, kCanvasHeight - 1), {}, {}};
  for (int y = area.y1; y <= area.y2; ++y)
    for (int x = area.x1; x <= area.x2; ++x) area.pixels.push_back(static_cast<std::uint8_t>(canvas_.At(x, y)));
  if (area.x2 < marksLeft_ || area.x1 > marksRight_ || area.y2 < marksTop_ || area.y1 > marksBottom_) return area;
  for (const CurveMark& mark : curveMarks_) {
    const int x = mark.offset % kCanvasWidth, y = mark.offset / kCanvasWidth;
    if (x >= area.x1 && x <= area.x2 && y >= area.y1 && y <= area.y2) area.marks.push_back(mark);
  }
  return area;
}

void Painter::PutBackArea(const KeptArea& area) {
  if (areaObserver && area.x1 <= area.x2 && area.y1 <= area.y2) areaObserver(area.x1, area.y1, area.x2, area.y2);
  std::size_t i = 0;
  for (int y = area.y1; y <= area.y2; ++y)
    for (int x = area.x1; x <= area.x2; ++x) canvas_.Put(x, y, Colour(area.pixels[i++]));
  if (area.x1 > area.x2 || area.y1 > area.y2) return;
  ForgetCurveMarks(area.x1, area.y1, area.x2, area.y2);
  curveMarks_.insert(curveMarks_.end(), area.marks.begin(), area.marks.end());
  for (const CurveMark& mark : area.marks) HoldMarkInBounds(mark.offset);
}

Colour Painter::PixelColour(int x, int y) const { return Colour(Canvas::Inside(x, y) ? canvas_.At(x, y) : 0); }

}  // namespace fourierlab
