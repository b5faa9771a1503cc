#pragma once
// The browser page as a platform: the canvas element shows the picture, the page's key
// events arrive through a queue, time is the page's steady clock and the tones are Web
// Audio square waves. Every wait hands control back to the browser, so the page stays
// alive and an idle program costs no CPU.

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/canvas.h"
#include "platform/key_timeline.h"
#include "platform/platform.h"

namespace fourierlab {

class WebPlatform : public Platform {
 public:
  WebPlatform();

  double NowSeconds() override;
  void PollInput(InputSink& sink) override;
  void WaitForInput(InputSink& sink, double deadlineSeconds) override;
  void Present(const Canvas& canvas) override;
  void ScheduleTone(int frequencyHz, double startSeconds, double durationSeconds) override;
  void PlaySamples(double startSeconds, std::vector<float> samples) override;
  void PlayLoop(double startSeconds, std::vector<float> period) override;
  void ShowCaption(const std::string& text) override;
  void Describe(const std::string& text) override;
  void SeedUsed(std::uint64_t seed) override;

  // Presses the keys of `keys` on the page's clock, as the window presses those of
  // --keys: the script of a lesson link. The page writes no files, so shots are skipped.
  void SetKeys(KeyTimeline keys) { keys_ = std::move(keys); }
  // Called with every event that reaches the program, typed or from the script, and
  // whenever the menu is shown: the page builds its "link to this picture" from them.
  void SetInputObserver(std::function<void(const InputEvent&)> onInput) { onInput_ = std::move(onInput); }
  // Called with the seed a screen draws from: the link then carries it.
  void SetSeedObserver(std::function<void(std::uint64_t)> onSeed) { onSeed_ = std::move(onSeed); }

  // A tap on the page then brings up the device's keyboard for numbers.
  void ExpectTyping(bool typing) override;

  // Tells the page that the program has ended, and sleeps from then on: the page loads
  // itself again at the next key or tap.
  void ProgramEnding() override;

 private:
  // Hands every queued key and pointer event to the sink; true when one reached the program.
  bool DeliverQueued(InputSink& sink);
  bool DeliverPointers(InputSink& sink);
  // Presses the script's keys that are due; true when one reached the program.
  bool PlayScript(InputSink& sink);
  void Deliver(InputSink& sink, const InputEvent& event);

  KeyTimeline keys_;
  std::function<void(const InputEvent&)> onInput_;
  std::function<void(std::uint64_t)> onSeed_;

  double startMs_;
  double lastNowSeconds_ = 0;
  double lastYieldSeconds_ = 0;
  std::vector<std::uint8_t> rgba_;
  // The picture last shown, so a wait that presents an unchanged picture copies nothing
  // and a pass hands on only what it changed; the changed rectangles as x, y, columns, rows.
  Canvas shown_;
  std::vector<int> rects_;
  bool haveShown_ = false;
};

}  // namespace fourierlab
