#pragma once
// The key-to-picture log of --trace-latency: for every key, the time from its key event to
// the end of the present of the first changed picture after it that the program has
// finished (it goes back to waiting), one line per key in milliseconds. A key that changes
// nothing is logged with the next change, such as a blink of a prompt.

#include <functional>
#include <string>
#include <vector>

namespace fourierlab {

class LatencyTrace {
 public:
  // Takes the log's text as it comes, a finished picture's lines at a time; the front end
  // puts it into the file. Without a writer nothing is logged.
  using Writer = std::function<void(const std::string&)>;
  void Start(Writer write);
  bool active() const { return static_cast<bool>(write_); }

  // A key event that happened at `eventSeconds` (on the platform's clock).
  void KeyEvent(double eventSeconds, const char* keyName) {
    if (active()) pending_.push_back({eventSeconds, keyName && *keyName ? keyName : "?"});
  }
  // The program starts to wait; its last present that changed the picture ended at
  // `presentEndSeconds`. The
  // first finished picture is logged with the wall-clock time, so a script that notes
  // when it started the program can tell the start-up time.
  void PictureFinished(double presentEndSeconds);

 private:
  Writer write_;
  struct Key {
    double eventSeconds;
    std::string name;
  };
  std::vector<Key> pending_;
  bool shown_ = false;
};

}  // namespace fourierlab
