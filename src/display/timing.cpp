// Delays and the tone queue, counted in timer ticks.
#include <algorithm>
#include <cmath>

#include "display/display.h"

namespace fourierlab {
namespace {

constexpr std::size_t kToneQueueLength = 32;
constexpr int kLowestFrequencyHz = 37;
constexpr double kLongestDelaySeconds = 86400;

// The tick the timer is in at `seconds`; the small allowance keeps a wait that ended
// exactly on a tick from counting as the tick before.
double TickAt(double seconds) { return std::floor(seconds * kTicksPerSecond + 1e-7); }


}  // namespace

void Display::DropFinishedTones(double now) {
  while (!toneEnds_.empty() && toneEnds_.front() <= now) toneEnds_.pop_front();
}

void Display::Delay(double seconds) {
  if (!(seconds > 0)) seconds = 0;  // also for NaN
  seconds = std::min(seconds, kLongestDelaySeconds);
  const double ticks = std::nearbyint(seconds * kTicksPerSecond);
  PollKeyTraps();
  if (ticks <= 0) return;
  const double deadline = (TickAt(platform_.NowSeconds()) + ticks) / kTicksPerSecond;
  while (platform_.NowSeconds() < deadline) {
    if (!HandOverPointerPress()) Sleep(PointerWake(deadline));
    PollKeyTraps();
  }
}

void Display::PlayTone(double frequencyHz, int durationTicks) {
    if (!std::isfinite(frequencyHz)) return;
  const int frequency = static_cast<int>(std::nearbyint(std::clamp(frequencyHz, double{kLowestFrequencyHz}, 20000.0)));
  durationTicks = std::clamp(durationTicks, 0, 65535);
  DropFinishedTones(platform_.NowSeconds());
  while (toneEnds_.size() >= kToneQueueLength) {
    Sleep(toneEnds_.front());
    DropFinishedTones(platform_.NowSeconds());
  }
  const double start = std::max(platform_.NowSeconds(), lastToneEnd_);
  const double duration = durationTicks / kTicksPerSecond;
  platform_.ScheduleTone(frequency, start, duration);
  lastToneEnd_ = start + duration;
  toneEnds_.push_back(lastToneEnd_);
}

void Display::EndProgram() {
  PlayPendingListen();
    while (platform_.NowSeconds() < lastToneEnd_) Sleep(lastToneEnd_);
  platform_.Present(painter_.canvas());
  platform_.ProgramEnding();
  throw ProgramEnded{};
}

}  // namespace fourierlab
