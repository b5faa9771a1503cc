#include "platform/sdl/latency_trace.h"

#include <chrono>
#include <cstdio>

namespace fourierlab {

bool LatencyTrace::Open(const std::string& path) {
  if (path.empty()) return true;
  file_.open(path, std::ios::trunc);
  if (file_) file_ << "# key event at (s)  key to finished picture (ms)\n";
  return static_cast<bool>(file_);
}

void LatencyTrace::PictureFinished(double presentEndSeconds) {
  if (!active()) return;
  char line[64];
  if (!shown_) {
    shown_ = true;
    const double epochSeconds =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    std::snprintf(line, sizeof line, "# first picture at %.6f s since 1970\n", epochSeconds);
    file_ << line;
  }
  for (double eventSeconds : pending_) {
    // A key that arrived after that present waits for the next picture.
    if (eventSeconds > presentEndSeconds) continue;
    std::snprintf(line, sizeof line, "%.6f %.3f\n", eventSeconds, (presentEndSeconds - eventSeconds) * 1000);
    file_ << line;
  }
  file_.flush();
  std::erase_if(pending_, [&](double eventSeconds) { return eventSeconds <= presentEndSeconds; });
}

}  // namespace fourierlab
