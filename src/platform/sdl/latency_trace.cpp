#include "platform/sdl/latency_trace.h"

#include <cstdio>

namespace fourierlab {

bool LatencyTrace::Open(const std::string& path) {
  if (path.empty()) return true;
  file_.open(path, std::ios::trunc);
  if (file_) file_ << "# key event at (s)  key to finished picture (ms)\n";
  return static_cast<bool>(file_);
}

void LatencyTrace::PictureFinished(double presentEndSeconds) {
  if (pending_.empty()) return;
  char line[64];
  for (double eventSeconds : pending_) {
    // A key that arrived after that present waits for the next picture.
    if (eventSeconds > presentEndSeconds) continue;
    std::snprintf(line, sizeof line, "%.6f %.3f\n", eventSeconds, (presentEndSeconds - eventSeconds) * 1000);
    file_ << line;
  }
  std::erase_if(pending_, [&](double eventSeconds) { return eventSeconds <= presentEndSeconds; });
  file_.flush();
}

}  // namespace fourierlab
