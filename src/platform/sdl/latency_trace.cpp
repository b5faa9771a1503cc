#include "platform/sdl/latency_trace.h"

#include <chrono>
#include <cstdio>

namespace fourierlab {

bool LatencyTrace::Open(const std::string& path) {
  if (path.empty()) return true;
  file_.open(path, std::ios::trunc);
  if (file_) file_ << "# key event at (s)  key to finished picture (ms)  key\n";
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
  for (const Key& key : pending_) {
    // A key that arrived after that present waits for the next picture.
    if (key.eventSeconds > presentEndSeconds) continue;
    std::snprintf(line, sizeof line, "%.6f %.3f ", key.eventSeconds, (presentEndSeconds - key.eventSeconds) * 1000);
    file_ << line << key.name << "\n";
  }
  file_.flush();
  std::erase_if(pending_, [&](const Key& key) { return key.eventSeconds <= presentEndSeconds; });
}

}  // namespace fourierlab
