#pragma once
// A recording from SDL's capture device (the microphone): opened for a number of seconds,
// filled on SDL's audio thread, taken and closed on the program's thread.

#include <SDL.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace fourierlab {

class SoundCapture {
 public:
  // The rate the recording is asked for; SDL converts from the device's own.
  static constexpr int kSampleRate = 48000;

  SoundCapture() = default;
  SoundCapture(const SoundCapture&) = delete;
  SoundCapture& operator=(const SoundCapture&) = delete;
  ~SoundCapture();

  // Opens the default capture device and starts recording `seconds` (at most a minute)
  // of mono samples. When they are in, `onDone` runs on the audio thread (it must only
  // wake the program's thread). False, with SDL's reason in *error, when there is no
  // capture device or it does not open; false too while a recording runs.
  bool Start(double seconds, void (*onDone)(), std::string* error);
  // True once the recording is complete: Take then hands it over and closes the device.
  bool done() const { return done_.load(std::memory_order_acquire); }
  bool running() const { return device_ != 0; }
  ArrivedSound Take();

 private:
  static void Fill(void* capture, Uint8* stream, int bytes);
  void Close();

  SDL_AudioDeviceID device_ = 0;
  bool audioStarted_ = false;
  void (*onDone_)() = nullptr;
  std::mutex lock_;
  std::vector<float> samples_;  // under lock_
  std::size_t wanted_ = 0;
  std::atomic<bool> done_{false};
};

}  // namespace fourierlab
