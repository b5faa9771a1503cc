/*
 * Records a set number of mono samples through SDL: Start opens the device, Fill gathers blocks on
 * SDL's audio thread, and Take hands them over on the program's thread. lock_ guards the samples,
 * and the atomic done_ tells both threads that the count is reached. From then on Fill drops
 * further blocks, but the device stays open until Take or the destructor closes it.
 */
#include "platform/sdl/sound_capture.h"

#include <algorithm>
#include <cmath>

namespace fourierlab {

SoundCapture::~SoundCapture() { Close(); }

bool SoundCapture::Start(double seconds, void (*onDone)(), std::string* error) {
  if (device_ != 0) {
    if (error) *error = "a recording runs already";
    return false;
  }
  // Negated so that NaN, too, becomes 0.1 s.
  if (!(seconds > 0)) seconds = 0.1;
  seconds = std::min(seconds, 60.0);
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  audioStarted_ = true;
  SDL_AudioSpec wanted{};
  wanted.freq = kSampleRate;
  wanted.format = AUDIO_F32SYS;
  wanted.channels = 1;
  wanted.samples = 2048;
  wanted.callback = &SoundCapture::Fill;
  wanted.userdata = this;
  SDL_AudioSpec obtained{};
  {
    const std::lock_guard<std::mutex> hold(lock_);
    samples_.clear();
    wanted_ = static_cast<std::size_t>(std::lround(seconds * kSampleRate));
    samples_.reserve(wanted_);
  }
  done_.store(false, std::memory_order_release);
  onDone_ = onDone;
  // The final 0 allows no format changes, so SDL converts and Fill can read floats without
  // checking `obtained`.
  device_ = SDL_OpenAudioDevice(nullptr, 1, &wanted, &obtained, 0);
  if (device_ == 0) {
    if (error) *error = SDL_GetError();
    Close();
    return false;
  }
  SDL_PauseAudioDevice(device_, 0);
  return true;
}

void SoundCapture::Fill(void* capture, Uint8* stream, int bytes) {
  auto* self = static_cast<SoundCapture*>(capture);
  if (self->done_.load(std::memory_order_acquire)) return;
  const auto* values = reinterpret_cast<const float*>(stream);
  const std::size_t count = static_cast<std::size_t>(std::max(bytes, 0)) / sizeof(float);
  bool complete = false;
  {
    const std::lock_guard<std::mutex> hold(self->lock_);
    // The last block is cut to what is missing: 0.1 s wants 4800 samples, so after two blocks of
    // 2048 only 704 are taken.
    const std::size_t taken = std::min(count, self->wanted_ - self->samples_.size());
    self->samples_.insert(self->samples_.end(), values, values + taken);
    complete = self->samples_.size() >= self->wanted_;
  }
  if (!complete) return;
  // Set before onDone_ runs, so the thread it wakes finds done() true.
  self->done_.store(true, std::memory_order_release);
  if (self->onDone_) self->onDone_();
}

ArrivedSound SoundCapture::Take() {
  Close();
  ArrivedSound sound;
  sound.source = ArrivedSound::Source::Recording;
  sound.sampleRate = kSampleRate;
  {
    const std::lock_guard<std::mutex> hold(lock_);
    sound.samples = std::move(samples_);
    samples_.clear();
  }
  // A device that gave nothing but silence or nonsense: the analysis says what it heard.
  for (float& value : sound.samples)
    if (!std::isfinite(value)) value = 0;
  done_.store(false, std::memory_order_release);
  return sound;
}

void SoundCapture::Close() {
  if (device_ != 0) {
    // Waits for the audio thread's callback to finish.
    SDL_CloseAudioDevice(device_);
    device_ = 0;
  }
  if (audioStarted_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    audioStarted_ = false;
  }
}

}  // namespace fourierlab
