#pragma once
// A platform between the program and the headless platform that watches every key the
// program is given: whether it is taken within bounded virtual time, whether the program
// keeps its invariants, and whether time moves on. Everything else passes through, so a
// run behaves exactly as the headless runner runs the same script: every method of
// Platform is forwarded, and one added to Platform must be forwarded here too.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/headless/headless_platform.h"
#include "platform/platform.h"

namespace fourierlab {
class Display;
struct Program;
}

namespace fourierlab::fuzz {

class CheckedPlatform : public Platform, private InputSink {
 public:
  // A key may wait this long (virtual time) in the keyboard buffer or as a pending trapped
  // key before the program counts as hanging. A full buffer of 64 keys read by the
  // blinking menu prompt, one every 0.4 s, takes about 26 s.
  static constexpr double kKeyTakenSeconds = 120;
  // Waits in a row that end at once without time passing or a key arriving.
  static constexpr long kMostEmptyWaits = 100000;

  explicit CheckedPlatform(HeadlessPlatform& inner) : inner_(inner) {}

  // The program over this platform and the display it draws on; checked at every wait.
  void Watch(Program& program);
  // Called with a sentence when a check fails; it must not return.
  void OnFailure(std::function<void(const std::string&)> onFailure) { onFailure_ = std::move(onFailure); }
  // Called after every delivered press with the number of presses so far, and at every
  // wait, so a watchdog outside can see the program is alive.
  void OnProgress(std::function<void(std::uint64_t presses, bool waiting)> onProgress) {
    onProgress_ = std::move(onProgress);
  }

  std::uint64_t presses() const { return presses_; }

  double NowSeconds() override { return inner_.NowSeconds(); }
  void PollInput(InputSink& sink) override;
  void WaitForInput(InputSink& sink, double deadlineSeconds) override;
  void Present(const Canvas& canvas) override { inner_.Present(canvas); }
  void ScheduleTone(int frequencyHz, double startSeconds, double durationSeconds) override;
  int OutputSampleRate() const override { return inner_.OutputSampleRate(); }
  void PlaySamples(double startSeconds, std::vector<float> samples) override;

 private:
  void OnInput(const InputEvent& event) override;
  void Check(double deadlineSeconds);
  [[noreturn]] void Fail(const std::string& why);

  HeadlessPlatform& inner_;
  Program* program_ = nullptr;
  Display* display_ = nullptr;
  InputSink* sink_ = nullptr;
  std::function<void(const std::string&)> onFailure_;
  std::function<void(std::uint64_t, bool)> onProgress_;
  std::uint64_t presses_ = 0;
  // Arrival times of the keys that went into the keyboard buffer, newest last.
  std::deque<double> bufferedAt_;
  // Since when each trappable key has been pending while armed (negative: not pending).
  double pendingSince_[7] = {-1, -1, -1, -1, -1, -1, -1};
  double lastReturnAt_ = -1;
  double lastNow_ = 0;
  long emptyWaits_ = 0;
};

}  // namespace fourierlab::fuzz
