#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/changed_area.h"
#include "platform/pointer_mapping.h"
#include "platform/web/web_keys.h"

namespace fourierlab {
namespace {

// A long drawing gives the browser a moment this often, so the page paints the picture
// and takes the keys while the program computes.
constexpr double kYieldIntervalSeconds = 0.016;

// The longest single browser timer; longer waits simply wait again.
constexpr double kLongestTimerMs = 1e9;

// The page's side of the platform lives in the page template as window.fourierlab.
EM_JS(int, WebNextKey, (char* buffer, int capacity), {
  const press = window.fourierlab.nextKey();
  if (!press) return -1;
  stringToUTF8(press.key, buffer, capacity);
  return press.modifiers;
});

EM_JS(int, WebHasKey, (), { return window.fourierlab.hasKey() ? 1 : 0; });

// The next pointer event: its action (-1 when none), and in `values` its place in CSS
// pixels from the canvas's top-left corner, the canvas's CSS size and the wheel notches.
EM_JS(int, WebNextPointer, (double* values), {
  const entry = window.fourierlab.nextPointer();
  if (!entry) return -1;
  const at = values >> 3;
  HEAPF64[at] = entry.x;
  HEAPF64[at + 1] = entry.y;
  HEAPF64[at + 2] = entry.width;
  HEAPF64[at + 3] = entry.height;
  HEAPF64[at + 4] = entry.notches;
  return entry.action;
});

// The next sound the page has taken (a file dropped or chosen, a recording): its kind
// (-1 when none; 0 a file, 1 a recording, 2 a recording that could not be made), and in
// `sizes` the file's bytes, the recording's samples and rate and the name's UTF-8 length.
EM_JS(int, WebNextSound, (double* sizes), {
  const sound = window.fourierlab.nextSound();
  if (!sound) return -1;
  const at = sizes >> 3;
  HEAPF64[at] = sound.bytes ? sound.bytes.length : 0;
  HEAPF64[at + 1] = sound.samples ? sound.samples.length : 0;
  HEAPF64[at + 2] = sound.rate || 0;
  HEAPF64[at + 3] = lengthBytesUTF8(sound.name || "");
  return sound.kind;
});
// Copies as much of that sound as there is room for into the program's memory and lets
// the page forget it.
EM_JS(void, WebTakeSound, (std::uint8_t* bytes, int byteCount, float* samples, int sampleCount, char* name,
                           int nameCapacity), {
  const sound = window.fourierlab.takeSound();
  if (sound.bytes && byteCount > 0) HEAPU8.set(sound.bytes.subarray(0, byteCount), bytes);
  if (sound.samples && sampleCount > 0) HEAPF32.set(sound.samples.subarray(0, sampleCount), samples >> 2);
  if (nameCapacity > 0) stringToUTF8(sound.name || "", name, nameCapacity);
});

EM_JS(void, WebRecord, (double seconds), { window.fourierlab.record(seconds); });
EM_JS(void, WebOfferCopy, (const char* text), { window.fourierlab.offerCopy(UTF8ToString(text)); });

// Resolves at the next key press or after `timeoutMs` (negative: only at a key press).
EM_ASYNC_JS(void, WebWait, (double timeoutMs), { await window.fourierlab.wait(timeoutMs); });

// Lets the browser paint and run its event handlers, without a timer's minimum delay.
EM_ASYNC_JS(void, WebYield, (), { await window.fourierlab.yieldToPage(); });

// The whole picture's pixels, of which the `count` rectangles at `rects` (x, y, columns
// and rows each) are new.
EM_JS(void, WebPresent, (const std::uint8_t* rgba, int width, int height, const int* rects, int count), {
  const pixels = HEAPU8.subarray(rgba, rgba + width * height * 4);
  window.fourierlab.present(pixels, width, height, HEAP32.subarray(rects >> 2, (rects >> 2) + count * 4));
});

EM_JS(void, WebTone, (int frequencyHz, double startMs, double durationSeconds), {
  window.fourierlab.tone(frequencyHz, startMs, durationSeconds);
});

// The page resamples to the sound card's rate.
EM_JS(void, WebSamples, (double startMs, const float* samples, int count, int sampleRate), {
  window.fourierlab.samples(startMs, HEAPF32.subarray(samples >> 2, (samples >> 2) + count), sampleRate);
});

// One period of the curve, played over and over until the next period replaces it.
EM_JS(void, WebLoop, (double startMs, const float* samples, int count, int sampleRate), {
  window.fourierlab.loop(startMs, HEAPF32.subarray(samples >> 2, (samples >> 2) + count), sampleRate);
});

EM_JS(void, WebCaption, (const char* text), { window.fourierlab.caption(UTF8ToString(text)); });
EM_JS(void, WebDescribe, (const char* text), { window.fourierlab.describe(UTF8ToString(text)); });

EM_JS(void, WebEnded, (), { window.fourierlab.ended(); });

// The lesson script has come to its end: the picture then is the one the runner writes.
EM_JS(void, WebScriptEnded, (), { window.fourierlab.scriptEnded(); });

EM_JS(void, WebExpectTyping, (int typing), { window.fourierlab.expectTyping(typing !== 0); });

}  // namespace

WebPlatform::WebPlatform() : startMs_(emscripten_get_now()) {
  rgba_.resize(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight * 4);
}

double WebPlatform::RealSeconds() const { return (emscripten_get_now() - startMs_) / 1000; }

double WebPlatform::NowSeconds() {
  // On the script's clock the time moves only in WaitForInput. performance.now() never
  // goes backwards; the max guards against a browser that rounds.
  if (!onScriptClock_) lastNowSeconds_ = std::max(lastNowSeconds_, RealSeconds() - lagSeconds_);
  return lastNowSeconds_;
}

double WebPlatform::PageMs(double seconds) {
  // One reading of the page's clock for both ends, so that tones meant back to back are
  // handed over back to back, whatever the clock's resolution.
  const double nowMs = emscripten_get_now();
  if (!onScriptClock_) lastNowSeconds_ = std::max(lastNowSeconds_, (nowMs - startMs_) / 1000 - lagSeconds_);
  return nowMs + (seconds - lastNowSeconds_) * 1000;
}

void WebPlatform::SetKeys(KeyTimeline keys) {
  keys_ = std::move(keys);
  onScriptClock_ = !keys_.done() || keys_.finishSeconds() > 0;
  lastNowSeconds_ = 0;
  lagSeconds_ = RealSeconds();
}

bool WebPlatform::DeliverPointers(InputSink& sink) {
  using Action = InputEvent::PointerAction;
  bool delivered = false;
  for (;;) {
    double values[5] = {};
    const int action = WebNextPointer(values);
    if (action < 0) return delivered;
    const CanvasPoint at = CanvasPointAt(values[0], values[1], 0, 0, values[2], values[3]);
    if (!at.valid) continue;
    Action kind = Action::Move;
    switch (action) {
      case 0: kind = Action::Down; break;
      case 1: kind = Action::Move; break;
      case 2: kind = Action::Up; break;
      case 4: kind = Action::Wheel; break;
      default: continue;
    }
    // A press or the wheel beside the picture is nothing; a move or a release there ends
    // at the picture's edge.
    if ((kind == Action::Down || kind == Action::Wheel) && !at.onCanvas) continue;
    const double notches = std::isfinite(values[4]) ? std::clamp(values[4], -50.0, 50.0) : 0;
    Deliver(sink, PointerEvent(kind, static_cast<int>(at.x), static_cast<int>(at.y), static_cast<int>(notches)));
    delivered = true;
  }
}

void WebPlatform::Deliver(InputSink& sink, const InputEvent& event) {
  if (onInput_) onInput_(event);
  sink.OnInput(event);
}

bool WebPlatform::DeliverSounds(InputSink& sink) {
  // The page keeps a file's first bytes only and a recording of a few seconds; these
  // bounds hold against a page that was changed.
  constexpr double kMostBytes = 256.0 * 1024 * 1024;
  constexpr double kMostSamples = 60.0 * 192000;
  bool delivered = false;
  for (;;) {
    double sizes[4] = {};
    const int kind = WebNextSound(sizes);
    if (kind < 0) return delivered;
    const auto size = [](double value, double most) {
      return std::isfinite(value) ? static_cast<std::size_t>(std::clamp(value, 0.0, most)) : std::size_t{0};
    };
    ArrivedSound sound;
    sound.source = kind == 0 ? ArrivedSound::Source::File : ArrivedSound::Source::Recording;
    sound.noMicrophone = kind == 2;
    sound.waveFile.resize(size(sizes[0], kMostBytes));
    sound.samples.resize(size(sizes[1], kMostSamples));
    sound.sampleRate = static_cast<int>(size(sizes[2], 1e7));
    std::string name(size(sizes[3], 4096) + 1, '\0');
    WebTakeSound(sound.waveFile.data(), static_cast<int>(sound.waveFile.size()), sound.samples.data(),
                 static_cast<int>(sound.samples.size()), name.data(), static_cast<int>(name.size()));
    name.resize(std::strlen(name.c_str()));
    sound.name = std::move(name);
    sink.OnSound(std::move(sound));
    delivered = true;
  }
}

bool WebPlatform::DeliverQueued(InputSink& sink) {
  bool delivered = DeliverSounds(sink);
  delivered = DeliverPointers(sink) || delivered;
  char key[64];
  for (;;) {
    const int modifiers = WebNextKey(key, sizeof key);
    if (modifiers < 0) return delivered;
    if (const auto event = TranslateBrowserKey(key, modifiers)) {
      Deliver(sink, *event);
      delivered = true;
    }
  }
}

void WebPlatform::PollInput(InputSink& sink) {
  // Before the first picture there is nothing to paint: the start runs through to it.
  if (haveShown_ && RealSeconds() - lastYieldSeconds_ >= kYieldIntervalSeconds) {
    WebYield();
    lastYieldSeconds_ = RealSeconds();
  }
  // The script's presses due now, up to a shot, which waits for the program to wait.
  while (onScriptClock_ && keys_.Next() && keys_.Next()->atSeconds <= NowSeconds() &&
         keys_.Next()->step.kind == ScriptStep::Kind::Press) {
    const ScriptStep step = keys_.Next()->step;
    keys_.Advance();
    Deliver(sink, step.event);
  }
  if (WebHasKey()) DeliverQueued(sink);
}

void WebPlatform::WaitForInput(InputSink& sink, double deadlineSeconds) {
  if (onScriptClock_) {
    WaitOnScriptClock(sink, deadlineSeconds);
  } else {
    for (;;) {
      if (DeliverQueued(sink)) break;
      const double now = NowSeconds();
      if (now >= deadlineSeconds) break;
      double timeoutMs = -1;
      if (std::isfinite(deadlineSeconds))
        timeoutMs = std::clamp(std::ceil((deadlineSeconds - now) * 1000), 0.0, kLongestTimerMs);
      WebWait(timeoutMs);
    }
  }
  lastYieldSeconds_ = RealSeconds();
}

void WebPlatform::WaitOnScriptClock(InputSink& sink, double deadlineSeconds) {
  for (;;) {
    // What the user types or taps meanwhile reaches the program at once.
    if (DeliverQueued(sink)) return;
    const double next = keys_.done() ? keys_.finishSeconds() : keys_.NextSeconds();
    const double wake = std::min(next, deadlineSeconds);
    if (wake > lastNowSeconds_) {
      const double sleptFrom = RealSeconds();
      WebWait(std::clamp(std::ceil((wake - lastNowSeconds_) * 1000), 0.0, kLongestTimerMs));
      // Woken early by the user: the clock has moved as far as the sleep went.
      if (WebHasKey()) {
        lastNowSeconds_ = std::min(wake, lastNowSeconds_ + (RealSeconds() - sleptFrom));
        continue;
      }
      lastNowSeconds_ = wake;
    }
    if (next > deadlineSeconds) return;
    if (keys_.done()) {
      // The script has ended: the page's clock goes on from here in real time, and the
      // rest of the wait with it.
      onScriptClock_ = false;
      lagSeconds_ = RealSeconds() - lastNowSeconds_;
      WebScriptEnded();
      WaitForInput(sink, deadlineSeconds);
      return;
    }
    const ScriptStep step = keys_.Next()->step;
    keys_.Advance();
    // The page writes no files: a shot only takes its place in time.
    if (step.kind != ScriptStep::Kind::Press) continue;
    Deliver(sink, step.event);
    return;
  }
}

void WebPlatform::Present(const Canvas& canvas) {
  // Only the rectangles that changed since the last picture are converted, kept and
  // handed on: a blinking prompt touches a few characters, a pass its curves, bars and
  // numbers, a new background value the whole picture.
  std::vector<CanvasRect> changed{{0, 0, kCanvasWidth, kCanvasHeight}};
  if (haveShown_) {
    changed = ChangedAreas(shown_, canvas);
    if (changed.empty()) return;
  }
  haveShown_ = true;
  shown_.SetBackground(DisplayCode(canvas.background()));
  const auto& pixels = canvas.pixels();
  // Each colour's four bytes (red, green, blue, opaque) as one word, stored at once: the
  // browser's memory is little-endian.
  std::array<std::uint32_t, 16> palette;
  for (int colour = 0; colour < 16; ++colour) {
    const Rgb rgb = canvas.Displayed(Colour(colour));
    palette[static_cast<std::size_t>(colour)] = std::uint32_t{rgb.r} | std::uint32_t{rgb.g} << 8 |
                                                std::uint32_t{rgb.b} << 16 | std::uint32_t{255} << 24;
  }
  rects_.clear();
  for (const CanvasRect& area : changed) {
    for (int y = area.y; y < area.y + area.height; ++y) {
      const std::size_t begin = static_cast<std::size_t>(y) * kCanvasWidth + static_cast<std::size_t>(area.x);
      const std::size_t end = begin + static_cast<std::size_t>(area.width);
      std::copy(pixels.begin() + static_cast<std::ptrdiff_t>(begin), pixels.begin() + static_cast<std::ptrdiff_t>(end),
                shown_.data() + begin);
      std::uint8_t* out = rgba_.data() + begin * 4;
      for (std::size_t i = begin; i < end; ++i) {
        std::memcpy(out, &palette[pixels[i] & 15], 4);
        out += 4;
      }
    }
    rects_.insert(rects_.end(), {area.x, area.y, area.width, area.height});
  }
  WebPresent(rgba_.data(), kCanvasWidth, kCanvasHeight, rects_.data(), static_cast<int>(changed.size()));
}

void WebPlatform::ScheduleTone(int frequencyHz, double startSeconds, double durationSeconds) {
  if (!(durationSeconds > 0) || !std::isfinite(startSeconds)) return;
  WebTone(frequencyHz, PageMs(startSeconds), durationSeconds);
}

void WebPlatform::PlaySamples(double startSeconds, std::vector<float> samples) {
  if (samples.empty() || !std::isfinite(startSeconds)) return;
  WebSamples(PageMs(startSeconds), samples.data(), static_cast<int>(samples.size()), OutputSampleRate());
}

void WebPlatform::PlayLoop(double startSeconds, std::vector<float> period) {
  if (!std::isfinite(startSeconds)) return;
  WebLoop(PageMs(startSeconds), period.data(), static_cast<int>(period.size()), OutputSampleRate());
}

void WebPlatform::ShowCaption(const std::string& text) { WebCaption(text.c_str()); }

void WebPlatform::Describe(const std::string& text) { WebDescribe(text.c_str()); }

bool WebPlatform::StartRecording(double seconds) {
  WebRecord(seconds);
  return true;
}

void WebPlatform::OfferCopy(const std::string& text) { WebOfferCopy(text.c_str()); }

void WebPlatform::SeedUsed(std::uint64_t seed) {
  if (onSeed_) onSeed_(seed);
}

void WebPlatform::ProgramEnding() {
  // A script ends with the program, as the runner's run does.
  if (onScriptClock_) {
    onScriptClock_ = false;
    WebScriptEnded();
  }
  WebEnded();
  // Nothing of the program runs any more. Keys typed ahead are dropped, so that the wait
  // sleeps until the next key or tap, which loads the page again.
  for (;;) {
    char key[64];
    while (WebNextKey(key, sizeof key) >= 0) {
    }
    double values[5];
    while (WebNextPointer(values) >= 0) {
    }
    while (WebNextSound(values) >= 0) WebTakeSound(nullptr, 0, nullptr, 0, nullptr, 0);
    WebWait(-1);
  }
}

void WebPlatform::ExpectTyping(bool typing) { WebExpectTyping(typing ? 1 : 0); }

}  // namespace fourierlab
