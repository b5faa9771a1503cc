#pragma once
// The display and input layer: the only door of the screens to the machine. The program
// owns one Display over one platform and hands it to every screen; screens draw, print,
// read keys, wait and sound through its operations and nothing else.

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

#include "display/keys.h"
#include "display/number_format.h"
#include "display/listen.h"
#include "display/pointer.h"
#include "display/text.h"
#include "display/font.h"
#include "platform/canvas.h"
#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/platform.h"

namespace fourierlab {

// 1 / 18.2065 s: the period of the PC's timer, which counts delays and tone lengths.
inline constexpr double kTicksPerSecond = 18.2065;

// Line styles: 16 bits, the highest first, one bit a pixel along the line.
inline constexpr std::uint16_t kSolid = 0xFFFF;
inline constexpr std::uint16_t kDotted = 0xAAAA;

class Display : public InputSink {
 public:
  explicit Display(Platform& platform);
  Display(const Display&) = delete;
  Display& operator=(const Display&) = delete;

  // --- Drawing ---------------------------------------------------------------------
  // Positions are always x first, then y; every drawing names its colour.
  // `ink` becomes the current ink of the text grid; with `background`, colour 0 shows
  // that display code.
  void SetColours(Colour ink);
  void SetColours(Colour ink, DisplayCode background);
  // Fills the canvas with colour 0 and puts the text cursor home.
  void ClearScreen();
  void DrawLine(Point from, Point to, Colour colour, std::uint16_t style = kSolid);
  // The outline of `box`.
  void DrawBox(Rect box, Colour colour, std::uint16_t style = kSolid);
  void FillBox(Rect box, Colour colour);

  // A rectangle of the picture as it stands, for putting it back after something has been
  // drawn over it for a while (the information pages over any screen).
  struct CurveMark {
    int offset;              // y * kCanvasWidth + x
    std::uint8_t covered;    // the colour beneath the mark
    std::uint8_t drawn;      // the mark's colour
    std::uint8_t curve;      // which curve drew it (CurveMarksOf)
  };
  struct KeptArea {
    int x1 = 0, y1 = 0, x2 = -1, y2 = -1;
    std::vector<std::uint8_t> pixels;
    std::vector<CurveMark> marks;
  };
  // The rectangle (x1, y1) to (x2, y2), both corners included, cut to the canvas.
  KeptArea KeepArea(int x1, int y1, int x2, int y2) const;
  void PutBackArea(const KeptArea& area);
  // The colour number of one pixel; 0 outside the canvas.
  Colour PixelColour(int x, int y) const;

  // The colour numbers of the box from (x1, y1) to (x2, y2), corners inside the canvas
  // and x1 <= x2, y1 <= y2, row by row; and the same box put back from them.
  std::vector<std::uint8_t> SaveBox(int x1, int y1, int x2, int y2) const;
  void RestoreBox(int x1, int y1, int x2, int y2, const std::vector<std::uint8_t>& saved);
  // The pixels one drawing sets, as runs within rows. A drawing whose pixels depend on
  // nothing but its arguments (it reads no pixel and has no poll point) is drawn again
  // by Replay with the same pixels, over whatever stands beneath.
  struct RecordedDrawing {
    struct Run {
      int offset;  // y * kCanvasWidth + x of its first pixel
      int count;
    };
    std::vector<Run> runs;
    std::vector<std::uint8_t> colours;  // the runs' colour numbers one after the other
  };
  // Draws with `draw` and returns the pixels it set.
  RecordedDrawing Record(const std::function<void()>& draw);
  void Replay(const RecordedDrawing& drawing);
  // Inline: the curves set many thousand points a pass.
  void SetPixel(Point at, Colour colour) {
    const int column = PixelColumn(at.x);
    if (column >= 0) SetPixelInColumn(column, at.y, colour);
  }
  // The canvas column SetPixel puts a point at abscissa x into, or -1 when it drops every
  // point there: a curve works it out once for all its points of one sample.
  static int PixelColumn(double x) {
    // The comparisons are false for NaN, so non-finite points fall out here too.
    if (!(x > -0.5 - 1e-9 && x < kCanvasWidth + 0.5)) return -1;
    const int px = RoundHalfEven(x);
    return px < kCanvasWidth ? px : -1;
  }
  // SetPixel(x, y, colour) for an x whose PixelColumn is `column` (not -1).
  void SetPixelInColumn(int column, double y, Colour colour) {
    if (!(y > -0.5 - 1e-9 && y < kCanvasHeight + 0.5)) return;
    const int py = RoundHalfEven(y);
    if (py < kCanvasHeight) PutCurvePixel(column, py, colour);
  }
  // The same for a y in single precision, in fewer steps where the processor rounds a
  // float to an integer in one: half to even in its default rounding mode, and NaN or a
  // value beyond the int range becomes INT_MIN, which is off the canvas like the rest.
  void SetCurvePoint(int column, float y, Colour colour) {
#if defined(__SSE__)
    const int py = _mm_cvtss_si32(_mm_set_ss(y));
    if (static_cast<unsigned>(py) < static_cast<unsigned>(kCanvasHeight)) PutCurvePixel(column, py, colour);
#else
    SetPixelInColumn(column, y, colour);
#endif
  }
  // SetCurvePoint for a loop that keeps all it needs in locals: a point stored through
  // the display would make the compiler read the display's members again after each one,
  // since a pixel store may change any of them as far as it knows.
  class CurvePoints {
   public:
    explicit CurvePoints(Display& display)
        : pixels_(display.canvas_.data()),
          display_(&display),
          firstPlotRow_(display.firstPlotRow_),
          plotRowSpan_(static_cast<unsigned>(display.lastPlotRow_ - display.firstPlotRow_)) {}
    void Set(int column, float y, Colour colour) const {
#if defined(__SSE__)
      const int py = _mm_cvtss_si32(_mm_set_ss(y));
      if (static_cast<unsigned>(py) < static_cast<unsigned>(kCanvasHeight)) Put(column, py, colour);
#else
      const double v = y;
      if (!(v > -0.5 - 1e-9 && v < kCanvasHeight + 0.5)) return;
      const int py = RoundHalfEven(v);
      if (py < kCanvasHeight) Put(column, py, colour);
#endif
    }

   private:
    void Put(int column, int row, Colour colour) const {
      if (static_cast<unsigned>(row - firstPlotRow_) > plotRowSpan_) {
        display_->PutCurveMark(row * kCanvasWidth + column, colour);
        return;
      }
      pixels_[static_cast<std::size_t>(row * kCanvasWidth + column)] = static_cast<std::uint8_t>(colour.number());
    }
    std::uint8_t* pixels_;
    Display* display_;
    int firstPlotRow_;
    unsigned plotRowSpan_;
  };
  CurvePoints curvePoints() { return CurvePoints(*this); }

  // --- Curve marks outside the plots ---------------------------------------------------
  // Curves are not clipped to their plots, but what one draws outside the rows that the
  // screen erases before each pass must go again when the curve changes. From
  // SetPlotRows on (until ClearScreen) every curve point outside rows first..last is
  // noted with the colour it covers; EraseCurveMarks puts those colours back where a mark
  // still stands, newest first. FillBox forgets the marks it covers, and an area kept and
  // put back keeps its marks. A curve that is drawn again on its own while the others
  // stay (the sum during a dialogue) notes its marks under a number of its own and erases
  // just those.
  void SetPlotRows(int firstRow, int lastRow);
  // The same for the bars of a spectrum: a solid vertical line from `freeEnd` to its
  // foot at `footY`, drawn as DrawLine draws it, whose pixels outside rows first..last of
  // the spectrum panel are marks.
  void SetSpectrumRows(int firstRow, int lastRow);
  void DrawBar(Point freeEnd, double footY, Colour colour);
  void CurveMarksOf(int curve) { markCurve_ = static_cast<std::uint8_t>(curve); }
  void EraseCurveMarks();
  void EraseCurveMarks(int curve);
  std::size_t curveMarkCount() const { return curveMarks_.size(); }
  // --- Text grid (80 x 30 cells of 8 x 16) ------------------------------------------
  void MoveCursor(int row, int column);
  void PrintText(const Text& text, bool lineEnd);
  void PrintAt(int row, int column, const Text& text, bool lineEnd);
  void PrintNumber(double value);
  void PrintFormatted(std::string_view pattern, double value, bool lineEnd);
  // Line input at the text cursor after the prompt; the typed number, 0 for no number.
  float InputNumber(const Text& prompt);

  // --- Pixel-positioned text ---------------------------------------------------------
  // The text with its top-left pixel at `at` in `font`, transparent, `spacing` pixels
  // between two characters.
  void DrawText(Point at, const Font& font, Colour colour, const Text& text, int spacing = 1);

  // For checks of the screens' layout: every text about to be drawn, with the canvas
  // pixels it will set (y * kCanvasWidth + x; for a cell of the text grid, all its pixels).
  struct TextAboutToBeDrawn {
    std::string codes;
    int x = 0, y = 0;
    int colour = 0;
    bool gridCell = false;
    std::vector<int> pixels;
    int pixelsOffCanvas = 0;  // glyph pixels that fall beside the canvas and are lost
  };
  std::function<void(const TextAboutToBeDrawn&)> textObserver;
  // And every rectangle about to be painted over as a whole (cleared, filled, put back),
  // corners included, so that the texts which stood there count as gone.
  std::function<void(int x1, int y1, int x2, int y2)> areaObserver;

  // --- Keys --------------------------------------------------------------------------
  // The next key of the keyboard buffer: "", one character, or character 0 and a scan code.
  std::string ReadKey();
  bool KeyWaiting();
  void WaitForKeyPress();
  void TrapKey(int keyNumber, std::function<void()> handler);
  void EnableKeyTrap(int keyNumber);
  void DisableKeyTrap(int keyNumber);
  // A poll point: runs the handlers of pending armed keys. Cheap when nothing is pending.
  void PollKeyTraps() {
    if (trapsPending_ || --pollCountdown_ <= 0) PollSlow();
  }
  // How many poll points from here on would do nothing but count down (no trapped key
  // pending, no look at the platform due). A loop may pass that many with PassQuietPolls,
  // which has the same effect as reaching each of them, and keep its state in locals
  // between them.
  int QuietPolls() const { return trapsPending_ || pollCountdown_ <= 1 ? 0 : pollCountdown_ - 1; }
  void PassQuietPolls(int count) { pollCountdown_ -= count; }
  // Reads keys until the buffer stays empty, typed-ahead keys included.
  void DropTypedKeys();

  // The sleeping forms of the screens' polling loops ("read keys until one comes", "wait
  // until a key is waiting"): each is a loop of poll points that sleeps between events.
  std::string WaitForKey();
  void WaitUntilKeyWaiting();

  // --- Time and sound ----------------------------------------------------------------
  void Delay(double seconds);
  void PlayTone(double frequencyHz, int durationTicks);
  // Lets the queued tones sound, then ends the program (throws ProgramEnded).
  [[noreturn]] void EndProgram();

  // --- Listening (Alt+H) ---------------------------------------------------------------
  // The lower plot now shows the sum of `components`; an empty list means nothing to hear.
  void SetLowerPlotSignal(std::vector<SignalComponent> components);
  // The lower plot now shows the product of two sums (the multiplication screen).
  void SetLowerPlotProduct(const std::vector<SignalComponent>& first,
                           const std::vector<SignalComponent>& second);
  // What Alt+H plays instead of the lower plot's curve: the wave puzzle's target, which
  // its lower plot may not show. An empty list gives Alt+H back to the lower plot; the
  // menu empties it.
  void SetHeardSignal(std::vector<SignalComponent> components);
  // Plays two seconds of the sum of `components` now, as Alt+H does.
  void PlaySignal(const std::vector<SignalComponent>& components);

  // --- Continuous listening (Alt+L) -----------------------------------------------------
  // While it is on, the lower plot's curve sounds without end, and every change that a
  // screen reports with SetLowerPlotSignal is heard at once, crossfaded.
  bool listeningContinuously() const { return listeningContinuously_; }
  void ToggleContinuousListening();
  void StopContinuousListening();

  // --- The ideal curve (Alt+I) -----------------------------------------------------------
  // A screen that can draw the ideal curve over its lower plot offers it while it runs;
  // Alt+I then switches the curve on and off and asks for a new pass. Withdrawing the
  // offer switches the curve off.
  void OfferIdealCurve(bool offered);
  bool idealCurveShown() const { return idealCurveShown_; }
  // Passes asked for by keys of the window (Alt+I), which no screen sees as a key.
  std::uint64_t redrawRequests() const { return redrawRequests_; }
  // Every key press so far, trapped or not, and every trapped key's handler that has run.
  std::uint64_t keyPresses() const { return pressCount_; }
  std::uint64_t handlerRuns() const { return handlerRuns_; }

  // One line beside the picture (Platform::ShowCaption); handed on only when it changes.
  void SetCaption(const std::string& text);

  // The program shows its main menu: listening ends, the ideal curve goes, and the
  // platform hears of it.
  void MenuShown();
  // A screen draws from the program's seed (the wave puzzle); the platform hears of it.
  void SeedUsed(std::uint64_t seed) { platform_.SeedUsed(seed); }

  // --- The layer itself ----------------------------------------------------------------
  Platform& platform() { return platform_; }
  Canvas& canvas() { return canvas_; }
  const Canvas& canvas() const { return canvas_; }

  // Characters drawn that had no glyph in their font (0 when every text was drawable).
  int missingGlyphs() const { return missingGlyphs_; }

  void OnInput(const InputEvent& event) override;

  // Sleeps until input arrives or the deadline passes, presenting the picture first.
  void Sleep(double deadlineSeconds);
  // Delivers input that has already arrived and presents a long drawing now and then.
  void Pump();

  // What the lower plot of the current screen holds, for Alt+H.
  std::vector<SignalComponent> lowerPlotSignal;
  // Plays two seconds of the lower plot's curve.
  void Listen();

  // The state of one trappable key (key numbers 1, 2, 11 to 14, 31); nullptr otherwise.
  enum class TrapState { Disarmed, Armed, Suspended };
  struct TrappableKey {
    TrapState state = TrapState::Disarmed;
    bool pending = false;
    std::function<void()> handler;
  };
  TrappableKey* Trappable(int keyNumber);

  // Tones queued or playing.
  std::size_t queuedTones() const { return toneEnds_.size(); }

  // The pointer: each screen's hit map (`pointer.targets`) and the presses its actions owe.
  PointerInput pointer;

  Colour ink{15};
  int cursorRow = 1;
  int cursorColumn = 1;
  std::deque<std::string> keyBuffer;

 private:
  void RunPendingHandlers();
  void UpdatePendingFlag();
  void PollSlow();
  void CountMissingGlyph() { ++missingGlyphs_; }
  // Adding and taking away 1.5 * 2^52 rounds half to even like nearbyint, without a call
  // into the maths library for each point; exact for the coordinates the checks let by.
  static int RoundHalfEven(double v) {
    constexpr double kRound = 6755399441055744.0;
    return static_cast<int>((v + kRound) - kRound);
  }
  void StyledLine(double x1, double y1, double x2, double y2, Colour colour, std::uint16_t style);
  void PutCurvePixel(int column, int row, Colour colour) {
    if (static_cast<unsigned>(row - firstPlotRow_) > static_cast<unsigned>(lastPlotRow_ - firstPlotRow_)) {
      PutCurveMark(row * kCanvasWidth + column, colour);
      return;
    }
    canvas_.Put(column, row, colour);
  }
  void PutCurveMark(int offset, Colour colour);
  void ForgetCurveMarks(int x1, int y1, int x2, int y2);
  void LineEnd();
  void PutCell(unsigned char code);
  KeptArea ShowCursorCell();
  void DropFinishedTones(double now);
  // At a wait of the screen: hands over the next press a pointer action owes, once the
  // press before has been taken. True when it handed one over.
  bool HandOverPointerPress();
  // `deadlineSeconds`, or earlier when a held pointer key repeats before it and its press
  // can be handed over then.
  double PointerWake(double deadlineSeconds) const;

  Platform& platform_;
  Canvas canvas_;
  // Rows inside which curve points are drawn plainly; the whole canvas until a screen
  // names its plots.
  int firstPlotRow_ = 0;
  int lastPlotRow_ = kCanvasHeight - 1;
  std::vector<CurveMark> curveMarks_;
  std::uint8_t markCurve_ = 0;
  int firstSpectrumRow_ = 0;
  int lastSpectrumRow_ = kCanvasHeight - 1;
  bool drawingBar_ = false;
  int missingGlyphs_ = 0;
  double lastPresent_ = -1;
  int pollCountdown_ = 1;
  bool trapsPending_ = false;
  std::uint64_t pressCount_ = 0;   // every key press, trapped or not
  std::uint64_t handlerRuns_ = 0;  // every handler that has returned
  // Trappable keys by key number 1, 2, 11 to 14, 31.
  std::array<TrappableKey, 7> traps_;
  // End times of the tones still queued or playing.
  std::deque<double> toneEnds_;
  double lastToneEnd_ = 0;
  // Continuous listening: on or off, and the curve the loop plays now.
  void FollowLowerPlot();
  bool listeningContinuously_ = false;
  bool loopPlaying_ = false;
  std::vector<SignalComponent> loopSignal_;
  std::vector<SignalComponent> heardSignal_;
  // The ideal curve.
  bool idealCurveOffered_ = false;
  bool idealCurveShown_ = false;
  std::uint64_t redrawRequests_ = 0;
  std::string caption_;
};

}  // namespace fourierlab
