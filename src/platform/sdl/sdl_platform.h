#pragma once
// The desktop window as a platform: an SDL2 window that shows the canvas with sharp
// pixels, the keyboard, a steady clock and the tones on the sound card.

#include <SDL.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/canvas.h"
#include "platform/key_timeline.h"
#include "platform/pointer_mapping.h"
#include "platform/platform.h"
#include "platform/changed_area.h"
#include "platform/sdl/latency_trace.h"
#include "platform/sdl/sdl_drivers.h"
#include "platform/sdl/picture_fit.h"
#include "platform/sdl/picture_scaler.h"
#include "platform/sdl/sound_capture.h"
#include "platform/sdl/tone_synth.h"

namespace fourierlab {

// What the window tells the user on the terminal as it goes on: its scale lowered to fit
// the screen, no sound, full screen not switched. The front end words it.
struct WindowNotice {
  enum class Kind {
    ScaleLowered,  // --scale `asked` does not fit the screen `width` x `height`: `scale`
    NoSound,       // the program runs silently, for SDL's `reason`
    NoFullScreen,  // full screen could not be switched, for SDL's `reason`
  };
  Kind kind = Kind::NoSound;
  int asked = 0, width = 0, height = 0, scale = 0;
  std::string reason;

  static WindowNotice Because(Kind kind, std::string reason) {
    WindowNotice notice;
    notice.kind = kind;
    notice.reason = std::move(reason);
    return notice;
  }
};

struct WindowOptions {
  int scale = 0;                   // whole-number scale of the canvas; 0 chooses the largest that fits
  bool fullScreen = false;
  bool mute = false;               // no sound at all
  bool wholeScalesOnly = false;    // full screen keeps whole-number scales (--scale-mode integer)
  KeyTimeline keys{};              // keys pressed in real time, for demonstrations
  // Takes the log of the time from each key to its picture (--trace-latency); none: no log.
  LatencyTrace::Writer latencyTrace{};
  // The desktop id (org.fourierlab.fourierlab): the window's class on X11 and its app id
  // on Wayland, by which the desktop ties the window to its menu entry and icon.
  std::string appId{};
  // The window's icon, iconSize pixels square, red, green and blue bytes row by row.
  std::vector<std::uint8_t> icon{};
  int iconSize = 0;
  bool describe = false;           // the screens in words on standard output (Describe)
  // Takes each notice, from the sound's thread too; none: nothing is said.
  std::function<void(const WindowNotice&)> notice{};
};

// One tone of a signal of the window itself.
struct SignalTone {
  int frequencyHz;
  double durationSeconds;
};

class SdlPlatform : public Platform {
 public:
  // Opens the window; unless muted, the sound opens beside the program once the first
  // picture shows. Without a sound card the program runs silently; without a display
  // there is no platform: nullptr with the fault in *fault.
  static std::unique_ptr<SdlPlatform> Open(const WindowOptions& options, WindowFault* fault);
  ~SdlPlatform() override;
  SdlPlatform(const SdlPlatform&) = delete;
  SdlPlatform& operator=(const SdlPlatform&) = delete;

  double NowSeconds() override;
  void PollInput(InputSink& sink) override;
  void WaitForInput(InputSink& sink, double deadlineSeconds) override;
  void Present(const Canvas& canvas) override;
  void ScheduleTone(int frequencyHz, double startSeconds, double durationSeconds) override;
  int OutputSampleRate() const override;
  void PlaySamples(double startSeconds, std::vector<float> samples) override;
  void PlayLoop(double startSeconds, std::vector<float> period) override;
  void ShowCaption(const std::string& text) override;
  void Describe(const std::string& text) override;
  // Alt+M: records from SDL's capture device; false without one.
  bool StartRecording(double seconds) override;

  // Lets the tones already scheduled reach the speaker, waiting at most `limitSeconds`.
  void FinishTones(double limitSeconds);
  // True once the user has closed the window.
  bool quitRequested() const { return quitRequested_; }

  // Called with the path of each shot of the scripted keys and the picture as shown then.
  void SetShotHandler(std::function<void(const std::string&, const Canvas&)> onShot) {
    onShot_ = std::move(onShot);
  }
  // Called with the picture as shown when the user presses Alt+G.
  void SetGrabHandler(std::function<void(const Canvas&)> onGrab) { onGrab_ = std::move(onGrab); }
  // Sounds the tones one after the other in the window's own voice, beside the program's.
  void PlaySignal(const std::vector<SignalTone>& tones);
  // Shows `text` as the window's title for `seconds`, then the program's name again; the
  // picture does not change.
  void ShowTitleNotice(const std::string& text, double seconds);
  // The scale the window opened at.
  int openingScale() const { return placement_.scale; }

 private:
  explicit SdlPlatform(const WindowOptions& options);
  bool OpenWindow(WindowFault* fault);
  // Starts opening the sound on a thread of its own, once.
  void StartOpeningAudio();
  // Waits until the sound has opened or failed to, before anything touches it.
  void AwaitAudio() const;
  void OpenAudio();
  static void FillAudio(void* platform, Uint8* stream, int bytes);

  // Hands every queued SDL event to Handle; true when the program received input.
  bool DeliverQueued(InputSink& sink);
  bool Handle(const SDL_Event& event, InputSink& sink);
  static bool IsAltKey(SDL_Scancode scancode);
  // Delivers the press of an Alt key that was held back; true when there was one.
  bool DeliverHeldBackAlt(InputSink& sink);
  // Plays the scripted steps that are due, shots only while the program waits; true
  // when a press was delivered.
  bool PlayScript(InputSink& sink, bool waiting);

  // Takes the colour layout of the window's own pixels; false when the picture cannot be
  // drawn in it (not 32 bits a pixel with 8 a channel).
  bool TakeSurfaceLayout(const SDL_Surface* surface);
  // Draws the parts of the shown picture into the window's own pixels and hands just them
  // to the screen; all of it when the window's pixels are new or a redraw is due.
  void DrawOnSurface(const std::vector<CanvasRect>& parts);
  void DrawWhole(const PixelArea& area);
  // Converts rows `firstRow` to `lastRow` of the shown picture into the renderer's texture.
  void Upload(int firstRow, int lastRow);
  // Chooses the window's scale and place on a display for a frame of that size.
  void Place(int display, const WindowFrame& frame);
  void EndTitleNoticeWhenDue();
  // Draws the whole shown picture again (the window was uncovered, resized, switched).
  void Redraw();
  void ToggleFullScreen();
  // Where the picture goes in a drawing area of the given size: whole-number scales in a
  // window; in full screen the whole height, unless whole scales only were asked for.
  // *smoothStep tells whether the picture gets there through Enlarged().
  PictureRect PicturePlace(int outputWidth, int outputHeight, bool* smoothStep = nullptr);
  // The picture enlarged by `scale` with sharp pixels, for the smooth step of full screen;
  // nullptr when the renderer cannot draw into a texture.
  SDL_Texture* Enlarged(int scale);
  // The canvas pixel under a point of the window (in window coordinates), through the
  // picture's scaling and letterboxing.
  CanvasPoint CanvasPointOfWindow(double windowX, double windowY);
  // A mouse button, a mouse move, the wheel or a finger; true when the program received input.
  bool HandlePointer(const SDL_Event& event, InputSink& sink);

  WindowOptions options_;
  std::function<void(const std::string&, const Canvas&)> onShot_;
  std::function<void(const Canvas&)> onGrab_;
  const std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
  SDL_Window* window_ = nullptr;
  // Without a graphics device, or with an OpenGL that the processor emulates, the picture
  // is drawn straight into the window's own pixels, and only what changed is handed to
  // the screen; otherwise it goes through a renderer and a texture.
  bool onSurface_ = false;
  PictureScaler scaler_;
  PixelLayout layout_;
  const SDL_Surface* surface_ = nullptr;  // the window's pixels as last drawn in full
  const void* surfacePixels_ = nullptr;
  int surfaceWidth_ = 0;
  int surfaceHeight_ = 0;
  bool wholeDue_ = true;
  std::vector<CanvasRect> changed_;
  std::vector<PictureRect> drawnParts_;
  std::vector<SDL_Rect> drawn_;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  SDL_Texture* enlarged_ = nullptr;  // the whole-number step of full screen
  int enlargedScale_ = 0;
  bool videoStarted_ = false;
  ScreenArea usable_;
  WindowPlacement placement_;
  double noticeEndSeconds_ = -1;  // when the title's notice ends; -1 without one

  Canvas shown_;
  bool haveShown_ = false;
  std::vector<Uint32> xrgb_;

  // The recording of Alt+M; its end wakes the wait with an event of kCaptureDone.
  std::unique_ptr<SoundCapture> capture_;
  bool audioStarted_ = false;
  mutable std::thread audioOpening_;  // sets audioDevice_, synth_ and audioBlockFrames_
  SDL_AudioDeviceID audioDevice_ = 0;
  std::unique_ptr<ToneSynth> synth_;
  int audioBlockFrames_ = 0;

  bool swallowText_ = false;
  bool altHeldBack_ = false;
  bool quitRequested_ = false;
  double lastPumpSeconds_ = -1;
  LatencyTrace latencyTrace_;
  double lastPresentEndSeconds_ = 0;
  std::vector<InputEvent> typed_;
  std::string captionTitle_ = "fourierlab";  // the title while no notice shows
  bool pointerHeld_ = false;          // the left mouse button or a finger is down
  SDL_FingerID heldFinger_ = 0;
  bool fingerHeld_ = false;
};

}  // namespace fourierlab
