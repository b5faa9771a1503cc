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
  // The page records from the microphone (getUserMedia); whether it may is known only
  // later, so a recording always starts here.
  bool StartRecording(double seconds) override;
  // The page's "copy table" button copies the text.
  void OfferCopy(const std::string& text) override;

  // Presses the keys of `keys` as the headless runner presses them: the script of a
  // lesson link. Until its end (one key gap after its last step) the page's clock moves
  // only while the program waits, as the runner's virtual clock does, so every key meets
  // the program where it meets it in the runner and the picture at the end is the
  // runner's; from then on the clock goes on in real time. The page writes no files, so
  // shots only take their place in time.
  void SetKeys(KeyTimeline keys);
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
  // Hands the sounds the page has taken (files, recordings) to the sink.
  bool DeliverSounds(InputSink& sink);
  // A wait while the script runs: the script's next press, the user's input or the
  // deadline, the clock standing still in between.
  void WaitOnScriptClock(InputSink& sink, double deadlineSeconds);
  double RealSeconds() const;
  // The page's performance.now() at `seconds` of the program's clock.
  double PageMs(double seconds);
  void Deliver(InputSink& sink, const InputEvent& event);

  KeyTimeline keys_;
  std::function<void(const InputEvent&)> onInput_;
  std::function<void(std::uint64_t)> onSeed_;

  double startMs_;
  bool onScriptClock_ = false;
  // How far the program's clock lags behind the page's since the script ended.
  double lagSeconds_ = 0;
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
