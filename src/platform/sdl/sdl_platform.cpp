#include "platform/sdl/sdl_platform.h"

#include <SDL_opengl.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string_view>

#include "platform/sdl/picture_fit.h"
#include "platform/sdl/sdl_keys.h"

namespace fourierlab {
namespace {

// The window looks at the event queue at most this often from the poll points of a long
// drawing; key presses still arrive well within one frame.
constexpr double kPumpIntervalSeconds = 0.001;

// Long waits are cut into pieces of this many milliseconds, so a fault of the event wait
// can never turn into a tight loop.
constexpr int kLongestWaitMs = 1000;

// True when the renderer draws with OpenGL that the processor emulates (Mesa's llvmpipe,
// as on a virtual X server or a machine without a graphics driver). Such a renderer
// costs several milliseconds for each picture, where SDL's own software renderer drawing
// straight into the window costs a fraction of one.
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

std::unique_ptr<SdlPlatform> SdlPlatform::Open(const WindowOptions& options, std::string* error) {
  std::unique_ptr<SdlPlatform> platform(new SdlPlatform(options));
  if (!platform->latencyTrace_.Open(options.latencyTracePath)) {
    if (error) *error = "cannot write the latency trace " + options.latencyTracePath;
    return nullptr;
  }
  if (!platform->OpenWindow(error)) return nullptr;
  if (!options.mute) platform->OpenAudio();
  return platform;
}

bool SdlPlatform::OpenWindow(std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error)
      *error = what + ": " + SDL_GetError() +
               "\nWithout a display, run the program with --headless (see --help).";
    return false;
  };
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("cannot open a window");
  videoStarted_ = true;

  SDL_DisplayMode mode{};
  const bool known = SDL_GetDesktopDisplayMode(0, &mode) == 0;
  const int scale = ChooseWindowScale(options_.scale, known ? mode.w : 0, known ? mode.h : 0);
  Uint32 flags = SDL_WINDOW_RESIZABLE;
  if (options_.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("fourierlab", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kCanvasWidth * scale,
                             kCanvasHeight * scale, flags);
  if (!window_) return fail("cannot open a window");
  SDL_SetWindowMinimumSize(window_, kCanvasWidth / 4, kCanvasHeight / 4);

  // No vertical sync: a present must never hold up a drawing pass. A renderer the user
  // chose through SDL_RENDER_DRIVER is kept as it is.
  const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
  if (!chosen && !MayHaveGraphicsDevice()) {
    // The same renderer as after finding an emulated OpenGL below, without opening one.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ && !chosen && OnEmulatedOpenGl(renderer_)) {
    SDL_DestroyRenderer(renderer_);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) return fail("cannot draw in the window");
  texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, kCanvasWidth,
                               kCanvasHeight);
  if (!texture_) return fail("cannot draw in the window");

  // The program reads only the keyboard; mouse motion would just wake the waits.
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  SDL_StartTextInput();
  Upload(0, kCanvasHeight - 1);
  Redraw();
  return true;
}

void SdlPlatform::OpenAudio() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "fourierlab: no sound (" << SDL_GetError() << "); the program runs silently\n";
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
    std::cerr << "fourierlab: no sound (" << SDL_GetError() << "); the program runs silently\n";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  synth_ = std::make_unique<ToneSynth>(obtained.freq);
  audioBlockFrames_ = obtained.samples;
  SDL_PauseAudioDevice(audioDevice_, 0);
}

SdlPlatform::~SdlPlatform() {
  if (audioDevice_ != 0) {
    SDL_CloseAudioDevice(audioDevice_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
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
  if (synth_) synth_->Schedule(ToneSynth::Voice::Program, frequencyHz, startSeconds, durationSeconds, NowSeconds());
}

int SdlPlatform::OutputSampleRate() const { return synth_ ? synth_->sampleRateHz() : Platform::OutputSampleRate(); }

void SdlPlatform::PlaySamples(double startSeconds, std::vector<float> samples) {
  if (synth_) synth_->PlayClip(startSeconds, std::move(samples), NowSeconds());
}

void SdlPlatform::PlaySignal(const std::vector<SignalTone>& tones) {
  if (!synth_) return;
  double start = NowSeconds();
  for (const SignalTone& tone : tones) {
    synth_->Schedule(ToneSynth::Voice::Window, tone.frequencyHz, start, tone.durationSeconds, NowSeconds());
    start += tone.durationSeconds;
  }
}

void SdlPlatform::FinishTones(double limitSeconds) {
  if (!synth_) return;
  const double until = NowSeconds() + limitSeconds;
  while (synth_->Busy() && NowSeconds() < until) SDL_Delay(10);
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

bool SdlPlatform::DeliverQueued(InputSink& sink) {
  bool delivered = false;
  SDL_Event event;
  while (SDL_PollEvent(&event)) delivered = Handle(event, sink) || delivered;
  return delivered;
}

bool SdlPlatform::Handle(const SDL_Event& event, InputSink& sink) {
  switch (event.type) {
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
        if (translation.windowKey == WindowKey::Listen) sink.OnInput({InputEvent::Kind::Listen, 0});
        return false;
      }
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
    case SDL_RENDER_TARGETS_RESET:
    case SDL_RENDER_DEVICE_RESET:
      Upload(0, kCanvasHeight - 1);
      Redraw();
      return false;
    default:
      return false;
  }
}

void SdlPlatform::PollInput(InputSink& sink) {
  PlayScript(sink, false);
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
    const double now = NowSeconds();
    if (!(now < deadlineSeconds)) return;
    const double until = std::min(deadlineSeconds, options_.keys.NextSeconds());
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
  // Only the rows that changed since the last picture are converted and handed on: the
  // blinking prompts change one row of text cells five times a second.
  int first = 0;
  int last = kCanvasHeight - 1;
  if (haveShown_ && canvas.background() == shown_.background()) {
    const auto sameRow = [&](int y) {
      const std::size_t at = static_cast<std::size_t>(y) * kCanvasWidth;
      return std::memcmp(canvas.pixels().data() + at, shown_.pixels().data() + at, kCanvasWidth) == 0;
    };
    while (first < kCanvasHeight && sameRow(first)) ++first;
    if (first == kCanvasHeight) return;
    while (sameRow(last)) --last;
  }
  shown_ = canvas;
  haveShown_ = true;
  Upload(first, last);
  Redraw();
  lastPresentEndSeconds_ = NowSeconds();
}

void SdlPlatform::Upload(int firstRow, int lastRow) {
  // The canvas's palette as the texture's 0x00RRGGBB pixels.
  std::array<Uint32, 16> palette{};
  for (int c = 0; c < 16; ++c) {
    const Rgb rgb = shown_.Displayed(c);
    palette[static_cast<std::size_t>(c)] = Uint32{rgb.r} << 16 | Uint32{rgb.g} << 8 | Uint32{rgb.b};
  }
  xrgb_.resize(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight);
  const std::size_t begin = static_cast<std::size_t>(firstRow) * kCanvasWidth;
  const std::size_t end = static_cast<std::size_t>(lastRow + 1) * kCanvasWidth;
  for (std::size_t i = begin; i < end; ++i) xrgb_[i] = palette[shown_.pixels()[i] & 15];
  const SDL_Rect rows{0, firstRow, kCanvasWidth, lastRow - firstRow + 1};
  SDL_UpdateTexture(texture_, &rows, xrgb_.data() + begin, kCanvasWidth * 4);
}

void SdlPlatform::Redraw() {
  int width = 0;
  int height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) return;
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  const PictureRect place = FitPicture(width, height);
  const SDL_Rect target{place.x, place.y, place.width, place.height};
  SDL_RenderCopy(renderer_, texture_, nullptr, &target);
  SDL_RenderPresent(renderer_);
}

void SdlPlatform::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  if (SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
    std::cerr << "fourierlab: cannot switch full screen: " << SDL_GetError() << "\n";
  Redraw();
}

}  // namespace fourierlab
