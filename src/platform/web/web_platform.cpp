#include "platform/web/web_platform.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstring>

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

// Resolves at the next key press or after `timeoutMs` (negative: only at a key press).
EM_ASYNC_JS(void, WebWait, (double timeoutMs), { await window.fourierlab.wait(timeoutMs); });

// Lets the browser paint and run its event handlers, without a timer's minimum delay.
EM_ASYNC_JS(void, WebYield, (), { await window.fourierlab.yieldToPage(); });

EM_JS(void, WebPresent, (const std::uint8_t* rgba, int width, int height), {
  window.fourierlab.present(HEAPU8.subarray(rgba, rgba + width * height * 4), width, height);
});

EM_JS(void, WebTone, (int frequencyHz, double startMs, double durationSeconds), {
  window.fourierlab.tone(frequencyHz, startMs, durationSeconds);
});

// The page resamples to the sound card's rate.
EM_JS(void, WebSamples, (double startMs, const float* samples, int count, int sampleRate), {
  window.fourierlab.samples(startMs, HEAPF32.subarray(samples >> 2, (samples >> 2) + count), sampleRate);
});

EM_JS(void, WebEnded, (), { window.fourierlab.ended(); });

}  // namespace

WebPlatform::WebPlatform() : startMs_(emscripten_get_now()) {
  rgba_.resize(static_cast<std::size_t>(kCanvasWidth) * kCanvasHeight * 4);
}

double WebPlatform::NowSeconds() {
  // performance.now() never goes backwards; the max guards against a browser that rounds.
  const double now = (emscripten_get_now() - startMs_) / 1000;
  lastNowSeconds_ = std::max(lastNowSeconds_, now);
  return lastNowSeconds_;
}

bool WebPlatform::DeliverQueued(InputSink& sink) {
  bool delivered = false;
  char key[64];
  for (;;) {
    const int modifiers = WebNextKey(key, sizeof key);
    if (modifiers < 0) return delivered;
    if (const auto event = TranslateBrowserKey(key, modifiers)) {
      sink.OnInput(*event);
      delivered = true;
    }
  }
}

void WebPlatform::PollInput(InputSink& sink) {
  const double now = NowSeconds();
  if (now - lastYieldSeconds_ >= kYieldIntervalSeconds) {
    WebYield();
    lastYieldSeconds_ = NowSeconds();
  }
  if (WebHasKey()) DeliverQueued(sink);
}

void WebPlatform::WaitForInput(InputSink& sink, double deadlineSeconds) {
  for (;;) {
    if (DeliverQueued(sink)) break;
    const double now = NowSeconds();
    if (now >= deadlineSeconds) break;
    double timeoutMs = -1;
    if (std::isfinite(deadlineSeconds))
      timeoutMs = std::min(std::ceil((deadlineSeconds - now) * 1000), kLongestTimerMs);
    WebWait(timeoutMs);
  }
  lastYieldSeconds_ = NowSeconds();
}

void WebPlatform::Present(const Canvas& canvas) {
  if (canvas.background() == shownBackground_ && canvas.pixels() == shownPixels_) return;
  shownPixels_ = canvas.pixels();
  shownBackground_ = canvas.background();
  std::array<Rgb, 16> palette;
  for (int colour = 0; colour < 16; ++colour) palette[static_cast<std::size_t>(colour)] = canvas.Displayed(colour);
  std::uint8_t* out = rgba_.data();
  for (const std::uint8_t colour : shownPixels_) {
    const Rgb rgb = palette[colour & 15];
    *out++ = rgb.r;
    *out++ = rgb.g;
    *out++ = rgb.b;
    *out++ = 255;
  }
  WebPresent(rgba_.data(), kCanvasWidth, kCanvasHeight);
}

void WebPlatform::ScheduleTone(int frequencyHz, double startSeconds, double durationSeconds) {
  if (!(durationSeconds > 0) || !std::isfinite(startSeconds)) return;
  WebTone(frequencyHz, startMs_ + startSeconds * 1000, durationSeconds);
}

void WebPlatform::PlaySamples(double startSeconds, std::vector<float> samples) {
  if (samples.empty() || !std::isfinite(startSeconds)) return;
  WebSamples(startMs_ + startSeconds * 1000, samples.data(), static_cast<int>(samples.size()), OutputSampleRate());
}

void WebPlatform::ShowEnded() { WebEnded(); }

}  // namespace fourierlab
