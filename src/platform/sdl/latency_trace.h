#pragma once
// The key-to-picture log of --trace-latency: for every key, the time from its key event to
// the end of the present of the first finished picture after it (the picture the program
// shows when it goes back to waiting), one line per key in milliseconds.

#include <fstream>
#include <string>
#include <vector>

namespace fourierlab {

class LatencyTrace {
 public:
  // Without a path nothing is logged. False when the file cannot be written.
  bool Open(const std::string& path);
  bool active() const { return file_.is_open(); }

  // A key event that happened at `eventSeconds` (on the platform's clock).
  void KeyEvent(double eventSeconds) {
    if (active()) pending_.push_back(eventSeconds);
  }
  // The program starts to wait; its last present ended at `presentEndSeconds`. The
  // first finished picture is logged with the wall-clock time, so a script that notes
  // when it started the program can tell the start-up time.
  void PictureFinished(double presentEndSeconds);

 private:
  std::ofstream file_;
  std::vector<double> pending_;
  bool shown_ = false;
};

}  // namespace fourierlab
