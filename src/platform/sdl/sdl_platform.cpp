#include "platform/sdl/sdl_platform.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <thread>

#include "platform/key_codes.h"
#include "platform/sdl/sdl_drivers.h"
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/window_title.h"

namespace fourierlab {
namespace {

// The window looks at the event queue at most this often from the poll points of a long
// drawing; key presses still arrive well within one frame.
constexpr double kPumpIntervalSeconds = 0.001;

// Long waits are cut into pieces of this many milliseconds, so a fault of the event wait
// can never turn into a tight loop.
constexpr int kLongestWaitMs = 1000;

// A whole picture of this many window pixels or more is drawn in this many bands at once.
constexpr long long kBandedDrawPixels = 1'000'000;
constexpr int kWholeDrawBands = 4;

// The window's title, when it does not show a notice.
constexpr const char* kWindowTitle = "fourierlab";

// True when the renderer draws with OpenGL that the processor emulates (Mesa's llvmpipe,
// as on a virtual X server or a machine without a graphics driver). Such a renderer
// costs several milliseconds for each picture, where drawing straight into the window's
// own pixels costs a fraction of one.
bool OnEmulatedOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
  using GetString = const GLubyte*(APIENTRY*)(GLenum);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const GLubyte* name = getString ? getString(GL_RENDERER) : nullptr;
  if (!name) return false;
  const std::string_view text(reinterpret_cast<const char*>(name));
  for (const char* emulated : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
    if (text.find(emulated) != std::string_view::npos) return true;
  return false;
}

// True when the machine has a graphics device that OpenGL could drive: a render node of
// the kernel's direct rendering (/dev/dri/renderD*) or NVIDIA's device files. Without one,
// any OpenGL there is emulated by the processor, and finding that out by opening it would
// load Mesa and LLVM for nothing: tens of milliseconds and tens of megabytes at start.
bool MayHaveGraphicsDevice() {
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  }
  return std::filesystem::exists("/dev/nvidiactl", error);
}

}  // namespace

SdlPlatform::SdlPlatform(const WindowOptions& options) : options_(options) {}

std::unique_ptr<SdlPlatform> SdlPlatform::Open(const WindowOptions& options, WindowFault* fault) {
  std::unique_ptr<SdlPlatform> platform(new SdlPlatform(options));
  platform->latencyTrace_.Start(options.latencyTrace);
  // The sound opens once the first picture shows (Present).
  if (!platform->OpenWindow(fault)) return nullptr;
  return platform;
}

bool SdlPlatform::OpenWindow(WindowFault* fault) {
  auto fail = [&](WindowFault::Kind kind) {
    if (fault) *fault = {kind, "", SDL_GetError()};
    return false;
  };
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  // The window's class (X11) and app id (Wayland) are read when SDL opens its video, from
  // the environment only (SDL 2.26); one the user has set is kept.
  if (!options_.appId.empty()) {
    ::setenv("SDL_VIDEO_X11_WMCLASS", options_.appId.c_str(), 0);
    ::setenv("SDL_VIDEO_WAYLAND_WMCLASS", options_.appId.c_str(), 0);
  }
  if (!StartVideo(fault)) return false;
  videoStarted_ = true;

  // The window opens hidden, is placed on its display, and shows itself at its place.
  // High-DPI: the window's size counts in the desktop's units, the picture is scaled to
  // the drawable's pixels (Redraw).
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (options_.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // The first display, where SDL opens a window; its place once its frame is known.
  Place(0, kAssumedWindowFrame);
  const bool placed = usable_.width > 0 && usable_.height > 0;
  window_ = SDL_CreateWindow(kWindowTitle, placed ? placement_.x : SDL_WINDOWPOS_CENTERED,
                             placed ? placement_.y : SDL_WINDOWPOS_CENTERED, kCanvasWidth * placement_.scale,
                             kCanvasHeight * placement_.scale, flags);
  if (!window_) return fail(WindowFault::Kind::NoWindow);
  SDL_SetWindowMinimumSize(window_, kCanvasWidth / 4, kCanvasHeight / 4);
  // The icon the desktop shows beside the title and in the task bar (_NET_WM_ICON on X11).
  const std::size_t iconBytes = static_cast<std::size_t>(options_.iconSize) * options_.iconSize * 3;
  if (options_.iconSize > 0 && options_.icon.size() == iconBytes) {
    if (SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(options_.icon.data(), options_.iconSize,
                                                               options_.iconSize, 24, options_.iconSize * 3,
                                                               SDL_PIXELFORMAT_RGB24)) {
      SDL_SetWindowIcon(window_, icon);
      SDL_FreeSurface(icon);
    }
  }

  // No vertical sync: a present must never hold up a drawing pass. A renderer the user
  // chose through SDL_RENDER_DRIVER is kept as it is.
  const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!chosen && !MayHaveGraphicsDevice()) {
    // The window's own pixels, as after finding an emulated OpenGL below, without opening one.
    onSurface_ = true;
  } else {
    renderer_ = SDL_CreateRenderer(window_, -1, 0);
    if (renderer_ && !chosen && OnEmulatedOpenGl(renderer_)) {
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
      onSurface_ = true;
    }
  }
  // The window's pixels in the program's memory, not in a texture of some renderer.
  if (onSurface_) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");

  // Mouse motion counts only while the button is held (a drag); at other times it would
  // just wake the waits, so SDL keeps it out of the queue until a press.
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  SDL_StartTextInput();
  SDL_ShowWindow(window_);
  // Once the window shows, the window manager may have told the size of its frame.
  WindowFrame frame;
  if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) == 0 &&
      frame != WindowFrame{} && frame != kAssumedWindowFrame) {
    const WindowPlacement assumed = placement_;
    Place(std::max(SDL_GetWindowDisplayIndex(window_), 0), frame);
    if (placement_.scale != assumed.scale)
      SDL_SetWindowSize(window_, kCanvasWidth * placement_.scale, kCanvasHeight * placement_.scale);
    if (usable_.width > 0 && usable_.height > 0 && !(placement_ == assumed))
      SDL_SetWindowPosition(window_, placement_.x, placement_.y);
  }
  if (placement_.lowered && options_.notice) {
    WindowNotice lowered;
    lowered.kind = WindowNotice::Kind::ScaleLowered;
    lowered.asked = options_.scale;
    lowered.width = usable_.width;
    lowered.height = usable_.height;
    lowered.scale = placement_.scale;
    options_.notice(lowered);
  }
  // The window's pixels are made once its size is settled; a layout of their colours that
  // the picture cannot be drawn in goes through SDL's software renderer instead.
  if (onSurface_ && !TakeSurfaceLayout(SDL_GetWindowSurface(window_))) onSurface_ = false;
  if (!onSurface_) {
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return fail(WindowFault::Kind::NoDrawing);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kCanvasWidth,
                                 kCanvasHeight);
    if (!texture_) return fail(WindowFault::Kind::NoDrawing);
  }
  // Nothing is drawn before the program's first picture, which is drawn in full.
  return true;
}

bool SdlPlatform::TakeSurfaceLayout(const SDL_Surface* surface) {
  if (!surface || !surface->format) return false;
  const SDL_PixelFormat& format = *surface->format;
  if (format.BytesPerPixel != 4 || format.Rloss != 0 || format.Gloss != 0 || format.Bloss != 0) return false;
  layout_ = {format.Rshift, format.Gshift, format.Bshift, format.Amask};
  return true;
}

void SdlPlatform::Place(int display, const WindowFrame& frame) {
  SDL_Rect usable{};
  usable_ = {};
  if (SDL_GetDisplayUsableBounds(display, &usable) == 0) usable_ = {usable.x, usable.y, usable.w, usable.h};
  placement_ = PlaceWindow(options_.scale, usable_, frame);
}

void SdlPlatform::ShowTitleNotice(const std::string& text, double seconds) {
  if (!window_) return;
  SetWindowTitle(window_, text);
  noticeEndSeconds_ = NowSeconds() + seconds;
}

void SdlPlatform::EndTitleNoticeWhenDue() {
  if (noticeEndSeconds_ < 0 || NowSeconds() < noticeEndSeconds_) return;
  noticeEndSeconds_ = -1;
  SetWindowTitle(window_, captionTitle_);
}

void SdlPlatform::StartOpeningAudio() {
  if (options_.mute || audioStarted_) return;
  audioStarted_ = true;
  try {
    audioOpening_ = std::thread([this] { OpenAudio(); });
  } catch (const std::system_error&) {
    OpenAudio();
  }
}

void SdlPlatform::AwaitAudio() const {
  if (audioOpening_.joinable()) audioOpening_.join();
}

void SdlPlatform::OpenAudio() {
  const auto silent = [this] {
    if (options_.notice) options_.notice(WindowNotice::Because(WindowNotice::Kind::NoSound, SDL_GetError()));
  };
  SilenceSoundLibraries();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    silent();
    return;
  }
  SDL_AudioSpec wanted{};
  wanted.freq = 48000;
  wanted.format = AUDIO_S16SYS;
  wanted.channels = 1;
  // Blocks of about 43 ms: the audio thread wakes some 23 times a second while nothing
  // sounds, and a tone starts within a block or two of its key.
  wanted.samples = 2048;
  wanted.callback = &SdlPlatform::FillAudio;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  audioDevice_ = SDL_OpenAudioDevice(nullptr, 0, &wanted, &obtained,
                                     SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_SAMPLES_CHANGE);
  if (audioDevice_ == 0) {
    silent();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  synth_ = std::make_unique<ToneSynth>(obtained.freq);
  audioBlockFrames_ = obtained.samples;
  SDL_PauseAudioDevice(audioDevice_, 0);
}

SdlPlatform::~SdlPlatform() {
  AwaitAudio();
  capture_.reset();
  if (audioDevice_ != 0) {
    SDL_CloseAudioDevice(audioDevice_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
  if (enlarged_) SDL_DestroyTexture(enlarged_);
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

void SdlPlatform::FillAudio(void* platform, Uint8* stream, int bytes) {
  auto* self = static_cast<SdlPlatform*>(platform);
  // The device was opened for 16-bit mono; SDL converts for the sound card.
  self->synth_->Render(reinterpret_cast<std::int16_t*>(stream), bytes / 2, self->NowSeconds());
}

double SdlPlatform::NowSeconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

void SdlPlatform::ScheduleTone(int frequencyHz, double startSeconds, double durationSeconds) {
  AwaitAudio();
  if (synth_) synth_->Schedule(ToneSynth::Voice::Program, frequencyHz, startSeconds, durationSeconds, NowSeconds());
}

int SdlPlatform::OutputSampleRate() const {
  AwaitAudio();
  return synth_ ? synth_->sampleRateHz() : Platform::OutputSampleRate();
}

void SdlPlatform::PlaySamples(double startSeconds, std::vector<float> samples) {
  AwaitAudio();
  if (synth_) synth_->PlayClip(startSeconds, std::move(samples), NowSeconds());
}

void SdlPlatform::ShowCaption(const std::string& text) {
  captionTitle_ = text.empty() ? std::string(kWindowTitle) : std::string(kWindowTitle) + " \u2013 " + text;
  // A notice of Alt+G keeps the title until it ends; then the caption's title returns.
  if (noticeEndSeconds_ < 0) SetWindowTitle(window_, captionTitle_);
}

void SdlPlatform::Describe(const std::string& text) {
  if (!options_.describe) return;
  // A terminal's screen reader speaks each line as it comes.
  std::fputs(text.c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void SdlPlatform::PlayLoop(double startSeconds, std::vector<float> period) {
  AwaitAudio();
  if (synth_) synth_->PlayLoop(startSeconds, std::move(period), NowSeconds());
}

void SdlPlatform::PlaySignal(const std::vector<SignalTone>& tones) {
  AwaitAudio();
  if (!synth_) return;
  double start = NowSeconds();
  for (const SignalTone& tone : tones) {
    synth_->Schedule(ToneSynth::Voice::Window, tone.frequencyHz, start, tone.durationSeconds, NowSeconds());
    start += tone.durationSeconds;
  }
}

void SdlPlatform::FinishTones(double limitSeconds) {
  AwaitAudio();
  if (!synth_) return;
  synth_->WaitUntilQuiet(limitSeconds);
  // The last block rendered still has to pass the sound card's buffer.
  const int blockMs = audioBlockFrames_ * 1000 / std::max(synth_->sampleRateHz(), 1);
  SDL_Delay(static_cast<Uint32>(std::clamp(3 * blockMs, 20, 500)));
}

// --- Input ---------------------------------------------------------------------------

bool SdlPlatform::PlayScript(InputSink& sink, bool waiting) {
  KeyTimeline& keys = options_.keys;
  bool delivered = false;
  while (keys.Next() && keys.Next()->atSeconds <= NowSeconds()) {
    // A shot waits until the program waits, so that it shows a finished picture.
    if (keys.Next()->step.kind == ScriptStep::Kind::Shot && !waiting) break;
    const ScriptStep& step = keys.Next()->step;
    keys.Advance();
    if (step.kind == ScriptStep::Kind::Shot) {
      if (onShot_) onShot_(step.path, shown_);
      continue;
    }
    delivered = true;
    sink.OnInput(step.event);
  }
  return delivered;
}

bool SdlPlatform::IsAltKey(SDL_Scancode scancode) {
  return scancode == SDL_SCANCODE_LALT || scancode == SDL_SCANCODE_RALT;
}

bool SdlPlatform::DeliverHeldBackAlt(InputSink& sink) {
  if (!altHeldBack_) return false;
  altHeldBack_ = false;
  sink.OnInput({InputEvent::Kind::Modifier, 0});
  return true;
}

namespace {

// The user event that says the recording is complete.
constexpr Sint32 kCaptureDone = 0x4d49;

void WakeForCapture() {
  SDL_Event event{};
  event.type = SDL_USEREVENT;
  event.user.code = kCaptureDone;
  SDL_PushEvent(&event);
}

}  // namespace

bool SdlPlatform::StartRecording(double seconds) {
  // The sound opens on a thread of its own; the capture device opens after it.
  AwaitAudio();
  if (!capture_) capture_ = std::make_unique<SoundCapture>();
  if (capture_->running()) return true;
  std::string error;
  return capture_->Start(seconds, &WakeForCapture, &error);
}

bool SdlPlatform::DeliverQueued(InputSink& sink) {
  bool delivered = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) delivered = Handle(event, sink) || delivered;
  return delivered;
}

bool SdlPlatform::Handle(const SDL_Event& event, InputSink& sink) {
  switch (event.type) {
    case SDL_USEREVENT:
      if (event.user.code != kCaptureDone || !capture_ || !capture_->done()) return false;
      sink.OnSound(capture_->Take());
      return true;
    case SDL_QUIT:
      quitRequested_ = true;
      sink.OnInput({InputEvent::Kind::Quit, 0});
      return true;
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = event.key.keysym;
      const bool repeat = event.key.repeat != 0;
      if (!repeat)
        latencyTrace_.KeyEvent(NowSeconds() - (SDL_GetTicks() - event.key.timestamp) / 1000.0, SDL_GetKeyName(key.sym));
      const KeyTranslation translation = TranslateKeyDown(key.scancode, key.sym, key.mod, repeat);
      swallowText_ = translation.swallowText;
      // Alt alone is a press, but Alt with a window key is the window's: its press is held
      // back until it is clear which it was.
      if (IsAltKey(key.scancode)) {
        if (!repeat) altHeldBack_ = true;
        return false;
      }
      if (translation.windowKey != WindowKey::None) {
        altHeldBack_ = false;
        if (translation.windowKey == WindowKey::Grab && onGrab_) onGrab_(shown_);
        if (translation.windowKey == WindowKey::ToggleFullScreen) ToggleFullScreen();
        // Delivered: a wait of the program looks at what the key asked for (a new pass).
        return true;
      }
      // Alt with a letter is one key, Alt+H say: the Alt held back is part of it.
      if (translation.event && translation.event->kind == InputEvent::Kind::Extended &&
          IsAltLetterScanCode(translation.event->code))
        altHeldBack_ = false;
      bool delivered = DeliverHeldBackAlt(sink);
      if (translation.event) {
        sink.OnInput(*translation.event);
        delivered = true;
      }
      return delivered;
    }
    case SDL_KEYUP:
      return IsAltKey(event.key.keysym.scancode) && DeliverHeldBackAlt(sink);
    case SDL_TEXTINPUT: {
      if (swallowText_) {
        swallowText_ = false;
        return false;
      }
      typed_.clear();
      TranslateTextInput(event.text.text, typed_);
      for (const InputEvent& typed : typed_) sink.OnInput(typed);
      return !typed_.empty();
    }
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          Redraw();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // An Alt pressed here and released elsewhere (Alt+Tab) was for the desktop.
          altHeldBack_ = false;
          break;
        default:
          break;
      }
      return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return HandlePointer(event, sink);
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      if (haveShown_ && texture_) Upload(0, kCanvasHeight - 1);
      Redraw();
      return false;
    default:
      return false;
  }
}

CanvasPoint SdlPlatform::CanvasPointOfWindow(double windowX, double windowY) {
  int windowWidth = 0;
  int windowHeight = 0;
  int outputWidth = surfaceWidth_;
  int outputHeight = surfaceHeight_;
  SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
  if (!onSurface_ && SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight) != 0) return {};
  if (outputWidth <= 0 || outputHeight <= 0 || windowWidth <= 0 || windowHeight <= 0) return {};
  // The picture's place is known in output pixels, which a high-density screen makes
  // more than the window's coordinates; on the window's own pixels it is where the
  // picture was drawn last.
  const PictureRect place = onSurface_ ? scaler_.place() : PicturePlace(outputWidth, outputHeight);
  const double toOutputX = static_cast<double>(outputWidth) / windowWidth;
  const double toOutputY = static_cast<double>(outputHeight) / windowHeight;
  return CanvasPointAt(windowX * toOutputX, windowY * toOutputY, place.x, place.y, place.width, place.height);
}

bool SdlPlatform::HandlePointer(const SDL_Event& event, InputSink& sink) {
  using Action = InputEvent::PointerAction;
  auto deliver = [&](Action action, const CanvasPoint& at, int code = 0) {
    if (!at.valid) return false;
    // A press or the wheel off the picture is nothing; a move or a release there ends
    // at the picture's edge.
    if ((action == Action::Down || action == Action::Wheel) && !at.onCanvas) return false;
    sink.OnInput(PointerEvent(action, static_cast<int>(at.x), static_cast<int>(at.y), code));
    return true;
  };
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Fingers come as finger events; SDL's mouse copies of them are left out.
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) return false;
      const CanvasPoint at = CanvasPointOfWindow(event.button.x, event.button.y);
      if (event.type == SDL_MOUSEBUTTONDOWN) {
        pointerHeld_ = deliver(Action::Down, at);
        if (pointerHeld_) SDL_EventState(SDL_MOUSEMOTION, SDL_ENABLE);
        return pointerHeld_;
      }
      if (!pointerHeld_) return false;
      pointerHeld_ = false;
      SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
      return deliver(Action::Up, at);
    }
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID || !pointerHeld_) return false;
      return deliver(Action::Move, CanvasPointOfWindow(event.motion.x, event.motion.y));
    case SDL_MOUSEWHEEL: {
      if (event.wheel.which == SDL_TOUCH_MOUSEID || event.wheel.y == 0) return false;
      int x = 0;
      int y = 0;
      SDL_GetMouseState(&x, &y);
      const int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      return deliver(Action::Wheel, CanvasPointOfWindow(x, y), notches);
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION: {
      // Finger positions are fractions of the window; one finger at a time steers.
      int windowWidth = 0;
      int windowHeight = 0;
      SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
      const CanvasPoint at =
          CanvasPointOfWindow(double{event.tfinger.x} * windowWidth, double{event.tfinger.y} * windowHeight);
      if (event.type == SDL_FINGERDOWN) {
        if (fingerHeld_) return false;
        fingerHeld_ = deliver(Action::Down, at);
        heldFinger_ = event.tfinger.fingerId;
        return fingerHeld_;
      }
      if (!fingerHeld_ || event.tfinger.fingerId != heldFinger_) return false;
      if (event.type == SDL_FINGERUP) {
        fingerHeld_ = false;
        return deliver(Action::Up, at);
      }
      return deliver(Action::Move, at);
    }
    default:
      return false;
  }
}

void SdlPlatform::PollInput(InputSink& sink) {
  PlayScript(sink, false);
  EndTitleNoticeWhenDue();
  const double now = NowSeconds();
  if (now - lastPumpSeconds_ < kPumpIntervalSeconds) return;
  lastPumpSeconds_ = now;
  DeliverQueued(sink);
}

void SdlPlatform::WaitForInput(InputSink& sink, double deadlineSeconds) {
  latencyTrace_.PictureFinished(lastPresentEndSeconds_);
  for (;;) {
    const bool queued = DeliverQueued(sink);
    if (PlayScript(sink, true) || queued) return;
    EndTitleNoticeWhenDue();
    const double now = NowSeconds();
    if (!(now < deadlineSeconds)) return;
    double until = std::min(deadlineSeconds, options_.keys.NextSeconds());
    if (noticeEndSeconds_ >= 0) until = std::min(until, noticeEndSeconds_);
    if (until <= now) continue;
    const double waitMs = std::ceil((until - now) * 1000);
    const int timeoutMs = waitMs >= kLongestWaitMs ? kLongestWaitMs : std::max(static_cast<int>(waitMs), 1);
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, timeoutMs)) {
      lastPumpSeconds_ = NowSeconds();
      if (Handle(event, sink)) {
        DeliverQueued(sink);
        return;
      }
    } else if (NowSeconds() - now < timeoutMs / 2000.0) {
      // The wait gave up early without an event (an error of the event system): sleep
      // the rest instead, so the loop never spins.
      SDL_Delay(static_cast<Uint32>(timeoutMs));
    }
  }
}

// --- Picture -------------------------------------------------------------------------

void SdlPlatform::Present(const Canvas& canvas) {
  // Only the parts that changed since the last picture are converted and handed on: a key
  // on a topic screen changes curves, bars and numbers, the blinking prompts one row of
  // text cells; an unchanged picture is not drawn again at all.
  if (haveShown_) {
    changed_ = ChangedAreas(shown_, canvas);
    if (changed_.empty()) return;
  } else {
    changed_.assign(1, CanvasRect{0, 0, kCanvasWidth, kCanvasHeight});
  }
  // The shown picture takes the changed parts, which hold every pixel that differs.
  if (haveShown_) {
    shown_.SetBackground(DisplayCode(canvas.background()));
    for (const CanvasRect& part : changed_)
      for (int y = part.y; y < part.y + part.height; ++y)
        shown_.PutSpan(part.x, y, canvas.pixels().data() + static_cast<std::size_t>(y) * kCanvasWidth + part.x,
                       part.width);
  } else {
    shown_ = canvas;
  }
  haveShown_ = true;
  if (onSurface_) {
    DrawOnSurface(changed_);
  } else {
    int first = kCanvasHeight;
    int last = 0;
    for (const CanvasRect& part : changed_) {
      first = std::min(first, part.y);
      last = std::max(last, part.y + part.height - 1);
    }
    Upload(first, last);
    Redraw();
  }
  lastPresentEndSeconds_ = NowSeconds();
  // Opening the sound can take a hundred milliseconds, most of it waiting for the sound
  // system: it happens beside the program once its first picture shows, and whatever
  // sounds waits for it to finish.
  StartOpeningAudio();
}

void SdlPlatform::DrawOnSurface(const std::vector<CanvasRect>& parts) {
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  // A new or resized surface holds nothing of the picture yet; one that could not be
  // drawn in now is drawn in full the next time.
  const bool whole = wholeDue_ || !surface || surface != surface_ || surface->pixels != surfacePixels_ ||
                     surface->w != surfaceWidth_ || surface->h != surfaceHeight_;
  wholeDue_ = true;
  if (!surface) return;
  if (whole) {
    if (!TakeSurfaceLayout(surface)) return;
    bool smooth = false;
    scaler_.Arrange(PicturePlace(surface->w, surface->h, &smooth), smooth);
    surface_ = surface;
    surfacePixels_ = surface->pixels;
    surfaceWidth_ = surface->w;
    surfaceHeight_ = surface->h;
  }
  if (SDL_MUSTLOCK(surface) && SDL_LockSurface(surface) != 0) return;
  wholeDue_ = false;
  const PixelArea area{static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h,
                       surface->pitch / static_cast<int>(sizeof(std::uint32_t))};
  if (whole) {
    scaler_.PaintBorders(layout_, area);
    DrawWhole(area);
  } else {
    drawnParts_.clear();
    scaler_.DrawParts(shown_, parts, layout_, area, drawnParts_);
    drawn_.clear();
    for (const PictureRect& r : drawnParts_) drawn_.push_back({r.x, r.y, r.width, r.height});
  }
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  // Only the drawn rectangles go to the screen, or all of the window after a new surface.
  if (whole)
    SDL_UpdateWindowSurface(window_);
  else if (!drawn_.empty())
    SDL_UpdateWindowSurfaceRects(window_, drawn_.data(), static_cast<int>(drawn_.size()));
}

void SdlPlatform::Upload(int firstRow, int lastRow) {
  // The canvas's palette as the texture's 0x00RRGGBB pixels.
  std::array<Uint32, 16> palette{};
  for (int c = 0; c < 16; ++c) {
    const Rgb rgb = shown_.Displayed(Colour(c));
    palette[static_cast<std::size_t>(c)] = Uint32{rgb.r} << 16 | Uint32{rgb.g} << 8 | Uint32{rgb.b};
  }
  xrgb_.resize(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight);
  const std::size_t begin = static_cast<std::size_t>(firstRow) * kCanvasWidth;
  const std::size_t end = static_cast<std::size_t>(lastRow + 1) * kCanvasWidth;
  for (std::size_t i = begin; i < end; ++i) xrgb_[i] = palette[shown_.pixels()[i] & 15];
  const SDL_Rect rows{0, firstRow, kCanvasWidth, lastRow - firstRow + 1};
  SDL_UpdateTexture(texture_, &rows, xrgb_.data() + begin, kCanvasWidth * 4);
}

void SdlPlatform::DrawWhole(const PixelArea& area) {
  // A large picture is drawn in bands of rows on several threads at once: drawn into a
  // new window's pixels, the page faults of that fresh memory cost several times the
  // drawing, and several cores take them side by side.
  const int rows = scaler_.place().height;
  const long long pixels = static_cast<long long>(scaler_.place().width) * rows;
  const int bands = pixels >= kBandedDrawPixels ? kWholeDrawBands : 1;
  const auto band = [&](int k) { scaler_.DrawRows(shown_, rows * k / bands, rows * (k + 1) / bands, layout_, area); };
  std::vector<std::thread> helpers;
  for (int k = 1; k < bands; ++k) {
    try {
      helpers.emplace_back(band, k);
    } catch (const std::system_error&) {
      band(k);
    }
  }
  band(0);
  for (std::thread& helper : helpers) helper.join();
}

PictureRect SdlPlatform::PicturePlace(int outputWidth, int outputHeight, bool* smoothStep) {
  if (smoothStep) *smoothStep = false;
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (!full || options_.wholeScalesOnly) return FitPicture(outputWidth, outputHeight);
  const PictureRect filled = FillPicture(outputWidth, outputHeight);
  // A whole-number scale that fills the height needs no smooth step, nor a texture; a
  // renderer that cannot draw into one keeps whole numbers. The window's own pixels take
  // the smooth step without one.
  if (filled.height % kCanvasHeight == 0) return filled;
  if (!onSurface_ && !Enlarged(EnlargementBefore(filled))) return FitPicture(outputWidth, outputHeight);
  if (smoothStep) *smoothStep = true;
  return filled;
}

SDL_Texture* SdlPlatform::Enlarged(int scale) {
  if (enlarged_ && enlargedScale_ == scale) return enlarged_;
  if (enlarged_) SDL_DestroyTexture(enlarged_);
  enlargedScale_ = scale;
  // Smooth filtering for this texture only: its pixels are already whole squares.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  enlarged_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, kCanvasWidth * scale,
                                kCanvasHeight * scale);
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  return enlarged_;
}

void SdlPlatform::Redraw() {
  // Before the program's first picture there is nothing to show.
  if (!haveShown_) return;
  if (onSurface_) {
    wholeDue_ = true;
    DrawOnSurface({});
    return;
  }
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
  bool smoothStep = false;
  const PictureRect place = PicturePlace(width, height, &smoothStep);
  const SDL_Rect target{place.x, place.y, place.width, place.height};
  if (smoothStep && SDL_SetRenderTarget(renderer_, enlarged_) == 0) {
    // Sharp bilinear: whole-number squares first, then one smooth step to the screen.
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, enlarged_, nullptr, &target);
  } else {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  }
  SDL_RenderPresent(renderer_);
}

void SdlPlatform::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0 && options_.notice)
    options_.notice(WindowNotice::Because(WindowNotice::Kind::NoFullScreen, SDL_GetError()));
  Redraw();
}

}  // namespace fourierlab
