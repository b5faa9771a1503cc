// Delays and the tone queue, counted in timer ticks.
#include <algorithm>
#include <cmath>

#include "display/display.h"
#include "display/display_state.h"

namespace fourierlab {
namespace {

constexpr std::size_t kToneQueueLength = 32;
constexpr int kLowestFrequencyHz = 37;
constexpr double kLongestDelaySeconds = 86400;

// The tick the timer is in at `seconds`; the small allowance keeps a wait that ended
// exactly on a tick from counting as the tick before.
double TickAt(double seconds) { return std::floor(seconds * kTicksPerSecond + 1e-7); }

void DropFinishedTones(Display& display, double now) {
  while (!display.toneEnds.empty() && display.toneEnds.front() <= now) display.toneEnds.pop_front();
}

}  // namespace

void Delay(double seconds) {
  if (!(seconds > 0)) seconds = 0;  // also for NaN
  seconds = std::min(seconds, kLongestDelaySeconds);
  const double ticks = std::nearbyint(seconds * kTicksPerSecond);
  PollKeyTraps();
  if (ticks <= 0) return;
  Display& display = CurrentDisplay();
  const double deadline = (TickAt(display.platform().NowSeconds()) + ticks) / kTicksPerSecond;
  while (display.platform().NowSeconds() < deadline) {
    display.Sleep(deadline);
    PollKeyTraps();
  }
}

void PlayTone(double frequencyHz, int durationTicks) {
  Display& display = CurrentDisplay();
  Platform& platform = display.platform();
  if (!std::isfinite(frequencyHz)) return;
  const int frequency = static_cast<int>(std::nearbyint(std::clamp(frequencyHz, double{kLowestFrequencyHz}, 20000.0)));
  durationTicks = std::clamp(durationTicks, 0, 65535);
  DropFinishedTones(display, platform.NowSeconds());
  while (display.toneEnds.size() >= kToneQueueLength) {
    display.Sleep(display.toneEnds.front());
    DropFinishedTones(display, platform.NowSeconds());
  }
  const double start = std::max(platform.NowSeconds(), display.lastToneEnd);
  const double duration = durationTicks / kTicksPerSecond;
  platform.ScheduleTone(frequency, start, duration);
  display.lastToneEnd = start + duration;
  display.toneEnds.push_back(display.lastToneEnd);
}

void EndProgram() {
  Display& display = CurrentDisplay();
  Platform& platform = display.platform();
  while (platform.NowSeconds() < display.lastToneEnd) display.Sleep(display.lastToneEnd);
  platform.Present(display.canvas());
  throw ProgramEnded{};
}

}  // namespace fourierlab
