/*
 * Sits between a program and the headless platform and aborts the run when a rule is broken. Both
 * input calls pass this object down as the sink, so each event reaches OnInput first, which
 * forwards it and notes its time. Those notes are judged in Check, at the start of every wait.
 * Watch must come first for the key and invariant checks to run; without it only time, deadlines,
 * spinning and sound are checked.
 */
#include "checked_platform.h"

#include <cmath>
#include <cstdio>

#include "display/display.h"
#include "display/keys.h"
#include "program_invariants.h"
#include "state/program.h"

namespace fourierlab::fuzz {
namespace {

// The position here is also the index into pendingSince_, so both arrays must keep the same
// length.
constexpr int kTrapNumbers[7] = {trap::F1, trap::F2, trap::Up, trap::Left, trap::Right, trap::Down, trap::F12};

std::string Seconds(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f s", seconds);
  return text;
}

}  // namespace

void CheckedPlatform::Watch(Program& program) {
  program_ = &program;
  display_ = &program.display;
}

// Only growth of the buffer across the forwarded call counts as a buffered key; a press that
// leaves the size unchanged gets no arrival time.
void CheckedPlatform::OnInput(const InputEvent& event) {
  const std::size_t before = display_ ? display_->keyBuffer.size() : 0;
  sink_->OnInput(event);
  if (display_ && display_->keyBuffer.size() > before) bufferedAt_.push_back(inner_.NowSeconds());
  ++presses_;
  emptyWaits_ = 0;
  if (event.kind == InputEvent::Kind::Character && event.code == kReturn) lastReturnAt_ = inner_.NowSeconds();
  if (onProgress_) onProgress_(presses_, false);
}

// sink_ is set before the inner call because OnInput uses it without a null test.
void CheckedPlatform::PollInput(InputSink& sink) {
  sink_ = &sink;
  inner_.PollInput(*this);
}

// Check runs before the inner wait, so it judges what the program left behind before this wait
// delivers anything new.
void CheckedPlatform::WaitForInput(InputSink& sink, double deadlineSeconds) {
  sink_ = &sink;
  Check(deadlineSeconds);
  if (onProgress_) onProgress_(presses_, true);
  inner_.WaitForInput(*this, deadlineSeconds);
}

void CheckedPlatform::ScheduleTone(int frequencyHz, double startSeconds, double durationSeconds) {
  // The negated comparison also rejects a NaN duration, and 1e-9 s allows for rounding when a
  // start equals the present time.
  if (frequencyHz < 37 || !std::isfinite(startSeconds) || !(durationSeconds >= 0) ||
      startSeconds < inner_.NowSeconds() - 1e-9)
    Fail("a tone of " + std::to_string(frequencyHz) + " Hz was scheduled at " + Seconds(startSeconds) + " for " +
         Seconds(durationSeconds) + " at " + Seconds(inner_.NowSeconds()));
  inner_.ScheduleTone(frequencyHz, startSeconds, durationSeconds);
}

void CheckedPlatform::PlaySamples(double startSeconds, std::vector<float> samples) {
  if (!std::isfinite(startSeconds) || startSeconds < inner_.NowSeconds() - 1e-9)
    Fail("sound was scheduled at " + Seconds(startSeconds) + " at " + Seconds(inner_.NowSeconds()));
  // At most 60 s of sound: 2,646,000 samples at a rate of 44100.
  if (samples.size() > static_cast<std::size_t>(OutputSampleRate()) * 60)
    Fail("a sound of " + std::to_string(samples.size()) + " samples was played");
  for (float sample : samples)
    if (!(sample >= -1 && sample <= 1)) Fail("a sound sample of " + std::to_string(sample) + " was played");
  inner_.PlaySamples(startSeconds, std::move(samples));
}

void CheckedPlatform::Fail(const std::string& why) {
  onFailure_(why);
  std::abort();  // onFailure_ must not return
}

void CheckedPlatform::Check(double deadlineSeconds) {
  const double now = inner_.NowSeconds();
  if (!std::isfinite(now) || now < lastNow_) Fail("virtual time went from " + Seconds(lastNow_) + " to " + Seconds(now));
  if (std::isnan(deadlineSeconds)) Fail("the program waited until a deadline that is not a number");
  // A wait that ends at once, again and again, without time passing: a spin.
  if (now == lastNow_ && deadlineSeconds <= now) {
    // A wait at an unchanged time with a later deadline neither counts nor resets; a moved clock
    // or a delivered event resets.
    if (++emptyWaits_ > kMostEmptyWaits)
      Fail("the program waits again and again until a time already passed (" + Seconds(deadlineSeconds) +
           " at " + Seconds(now) + ")");
  } else if (now != lastNow_) {
    emptyWaits_ = 0;
  }
  lastNow_ = now;
  if (!display_) return;

  // The keys still in the buffer are the newest ones that went in.
  while (bufferedAt_.size() > display_->keyBuffer.size()) bufferedAt_.pop_front();
  // The front is the oldest key left, so testing it covers the others.
  if (!bufferedAt_.empty() && now - bufferedAt_.front() > kKeyTakenSeconds)
    Fail("a key has waited in the keyboard buffer for " + Seconds(now - bufferedAt_.front()) +
         " without being read");
  for (int i = 0; i < 7; ++i) {
    const Display::TrappableKey* key = display_->Trappable(kTrapNumbers[i]);
    const bool waitingToRun = key->pending && key->state == Display::TrapState::Armed && key->handler;
    if (!waitingToRun) {
      pendingSince_[i] = -1;
    } else if (pendingSince_[i] < 0) {
      // The time is that of the first check that saw the key due. Due at 10 s with a RETURN at 15
      // s, it fails at the first check after 135 s; a further RETURN restarts the count.
      pendingSince_[i] = now;
    } else if (lastReturnAt_ > pendingSince_[i] && now - lastReturnAt_ > kKeyTakenSeconds) {
      // A line input keeps trapped presses until its RETURN, so only the time after one
      // counts.
      Fail("the handler of trapped key " + std::to_string(kTrapNumbers[i]) + " has been due for " +
           Seconds(now - pendingSince_[i]) + " without running, " + Seconds(now - lastReturnAt_) +
           " of them after a RETURN");
    }
  }
  // program_ is set together with display_, so it is not null past the early return.
  if (const std::string broken = BrokenInvariant(*program_); !broken.empty()) Fail(broken);
}

}  // namespace fourierlab::fuzz
