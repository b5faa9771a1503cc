/*
 * Collects key events and, when a picture is finished, hands the writer one text with the delay of
 * each key that the picture answers; later keys stay in pending_ for the next call.
 */
#include "platform/sdl/latency_trace.h"

#include <chrono>
#include <cstdio>
#include <utility>

namespace fourierlab {

void LatencyTrace::Start(Writer write) {
  write_ = std::move(write);
  if (write_) write_("# key event at (s)  key to finished picture (ms)  key\n");
}

void LatencyTrace::PictureFinished(double presentEndSeconds) {
  if (!active()) return;
  std::string text;
  char line[64];
  if (!shown_) {
    shown_ = true;
    const double epochSeconds =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::snprintf(line, sizeof line, "# first picture at %.6f s since 1970\n", epochSeconds);
    text += line;
  }
  for (const Key& key : pending_) {
    // A key that arrived after that present waits for the next picture.
    if (key.eventSeconds > presentEndSeconds) continue;
    // An event at 2.000 s and a present that ended at 2.016 s give 16.000 ms.
    std::snprintf(line, sizeof line, "%.6f %.3f ", key.eventSeconds, (presentEndSeconds - key.eventSeconds) * 1000);
    text += line + key.name + "\n";
  }
  if (!text.empty()) write_(text);
  // The same limit as in the loop, so exactly the logged keys are removed.
  std::erase_if(pending_, [&](const Key& key) { return key.eventSeconds <= presentEndSeconds; });
}

}  // namespace fourierlab
