
#include <algorithm>
#include <cmath>
#include <limits>

#include "display/display.h"

namespace fourierlab {

namespace {

// How many poll points pass between two looks at the platform's input. A drawing pass
// reaches tens of thousands of poll points; looking every 256th keeps the poll cheap and
// still lets a key arrive within a fraction of a millisecond.
constexpr int kPollsPerPump = 256;

// A long drawing shows itself about 60 times a second.
constexpr double kPresentIntervalSeconds = 0.016;

// The PC keyboard's buffer held only a few keys; more than this many typed ahead and
// not read are dropped, so a key held for an hour cannot eat memory.
constexpr std::size_t kKeyBufferLimit = 64;

// Sounds that arrived and are not taken yet: the latest few.
constexpr std::size_t kMostWaitingSounds = 2;

int TrapIndex(int keyNumber) {
  switch (keyNumber) {
    case trap::F1: return 0;
    case trap::F2: return 1;
    case trap::Up: return 2;
    case trap::Left: return 3;
    case trap::Right: return 4;
    case trap::Down: return 5;
    case trap::F12: return 6;
    default: return -1;
  }
}

int TrapNumberOfScanCode(int scanCode) {
  switch (scanCode) {
    case scan::F1: return trap::F1;
    case scan::F2: return trap::F2;
    case scan::Up: return trap::Up;
    case scan::Left: return trap::Left;
    case scan::Right: return trap::Right;
    case scan::Down: return trap::Down;
    case scan::F12: return trap::F12;
    default: return 0;
  }
}

}  // namespace

Display::Display(Platform& platform) : platform_(platform) {}

Display::TrappableKey* Display::Trappable(int keyNumber) {
  const int index = TrapIndex(keyNumber);
  return index < 0 ? nullptr : &traps_[static_cast<std::size_t>(index)];
}

void Display::UpdatePendingFlag() {
  bool any = false;
  for (const TrappableKey& key : traps_)
    any = any || (key.pending && key.state == TrapState::Armed && key.handler);
  trapsPending_ = any;
}

void Display::OnInput(const InputEvent& event) {
  ++inputEvents_;
  switch (event.kind) {
    case InputEvent::Kind::Quit:
      // The program ends once the platform has returned (RunWindowKeys).
      quitRequested_ = true;
      return;
    case InputEvent::Kind::Modifier:
      ++pressCount_;
      return;
    case InputEvent::Kind::Pointer:
      // Not a key press: it becomes key presses when the screen waits. A stroke on a
      // drawing area has drawn already and asks for a pass.
      if (pointer.OnEvent(event, platform_.NowSeconds())) ++redrawRequests_;
      return;
    case InputEvent::Kind::Character:
      ++pressCount_;
      if (keyBuffer.size() < kKeyBufferLimit)
        keyBuffer.push_back(std::string(1, static_cast<char>(event.code & 0xFF)));
      return;
    case InputEvent::Kind::Extended: {
      if (IsAltLetterScanCode(event.code)) {
        // A key of the window, or Alt with a letter that does nothing: never a key press.
        if (const std::optional<WindowAction> action = WindowActionOf(event.code)) windowActions_.push_back(*action);
        return;
      }
      ++pressCount_;
      if (TrappableKey* key = Trappable(TrapNumberOfScanCode(event.code));
          key && key->state != TrapState::Disarmed) {
        key->pending = true;
        UpdatePendingFlag();
        return;
      }
      if (keyBuffer.size() < kKeyBufferLimit) keyBuffer.push_back(ExtendedKey(event.code & 0xFF));
      return;
    }
  }
}

void Display::OnSound(ArrivedSound sound) {
  ++inputEvents_;
  // Sounds come one at a time from a user's hand; should many come before the program
  // takes them, the latest count.
  if (arrivedSounds_.size() >= kMostWaitingSounds) arrivedSounds_.pop_front();
  arrivedSounds_.push_back(std::move(sound));
}

void Display::Record() {
  if (platform_.StartRecording(kRecordingSeconds)) return;
  ArrivedSound none;
  none.source = ArrivedSound::Source::Recording;
  none.noMicrophone = true;
  OnSound(std::move(none));
}

void Display::AskForScreen(char menuKey) {
  askedScreen_ = menuKey;
  ++redrawRequests_;
}

char Display::TakeAskedScreen() {
  const char key = askedScreen_;
  askedScreen_ = 0;
  return key;
}

void Display::RunPendingHandlers() {
  bool ran = true;
  while (ran) {
    ran = false;
    for (TrappableKey& key : traps_) {
      if (!key.pending || key.state != TrapState::Armed || !key.handler) continue;
      key.pending = false;
      key.state = TrapState::Suspended;
      UpdatePendingFlag();
      // The handler may rebind its key; keep the running one alive until it returns.
      const std::function<void()> handler = key.handler;
      handler();
      if (key.state == TrapState::Suspended) key.state = TrapState::Armed;
      ++handlerRuns_;
      ran = true;
    }
  }
  UpdatePendingFlag();
}

bool Display::HandOverPointerPress() {
  if (!keyBuffer.empty() || trapsPending_ || pointer.idle()) return false;
  const std::optional<InputEvent> press = pointer.NextPress(platform_.NowSeconds());
  if (!press) return false;
  OnInput(*press);
  return true;
}

double Display::PointerWake(double deadlineSeconds) const {
  // While a key waits in the buffer or a trapped key's handler is due, no press is handed
  // over: a held area's repeat cannot end the wait then, only new input can. Waking for it
  // would return at once, again and again, without time passing.
  if (!keyBuffer.empty() || trapsPending_) return deadlineSeconds;
  return std::min(deadlineSeconds, pointer.WakeSeconds());
}

void Display::RunWindowKeys() {
  if (quitRequested_) throw ProgramEnded{};
  while (!windowActions_.empty()) {
    const WindowAction action = windowActions_.front();
    windowActions_.pop_front();
    switch (action) {
      case WindowAction::Listen:
        Listen();
        break;
      case WindowAction::ListenContinuously:
        ToggleContinuousListening();
        break;
      case WindowAction::DescribeAgain:
        DescribeAgain();
        break;
      case WindowAction::Trace:
        Trace();
        break;
      case WindowAction::Record:
        Record();
        break;
      case WindowAction::IdealCurve:
        if (idealCurveOffered_) {
          idealCurveShown_ = !idealCurveShown_;
          if (!idealCurveShown_) SetCaption("");
          ++redrawRequests_;
        }
        break;
    }
  }
  while (!arrivedSounds_.empty()) {
    const ArrivedSound sound = std::move(arrivedSounds_.front());
    arrivedSounds_.pop_front();
    if (onSound) onSound(sound);
  }
}

void Display::Pump() {
  // An Alt+H from before this moment sounds now; one of this moment may still be cut.
  if (listenPending_ && platform_.NowSeconds() > listenAt_) PlayPendingListen();
  platform_.PollInput(*this);
  RunWindowKeys();
  const double now = platform_.NowSeconds();
  if (now - lastPresent_ >= kPresentIntervalSeconds) {
    platform_.Present(painter_.canvas());
    lastPresent_ = now;
  }
}

void Display::Sleep(double deadlineSeconds) {
  if (listenPending_) {
    // What else has come at this moment goes first: a later Alt+H cuts the pending one
    // before it sounds, and any other input ends the sleep before it begins.
    const std::uint64_t before = inputEvents_;
    platform_.PollInput(*this);
    if (inputEvents_ != before) return;
    PlayPendingListen();
  }
  platform_.Present(painter_.canvas());
  lastPresent_ = platform_.NowSeconds();
  if (pendingDescription_) {
    // The words of the picture once the keys pause; a key before then ends the sleep and
    // the pass it brings says its own.
    const std::uint64_t before = inputEvents_;
    platform_.WaitForInput(*this, std::min(deadlineSeconds, pendingDescriptionAt_));
    lastPresent_ = platform_.NowSeconds();
    RunWindowKeys();
    if (inputEvents_ != before || platform_.NowSeconds() >= deadlineSeconds) return;
    DescribePending();
  }
  platform_.WaitForInput(*this, deadlineSeconds);
  // The picture shown is the one from before the wait: the pass that the wake brings shows
  // itself once it has drawn for a while, not at its first look at the platform.
  lastPresent_ = platform_.NowSeconds();
  RunWindowKeys();
}

void Display::OfferIdealCurve(bool offered) {
  idealCurveOffered_ = offered;
  if (!offered) {
    idealCurveShown_ = false;
    SetCaption("");
  }
}

void Display::SetCaption(const std::string& text) {
  if (text == caption_) return;
  caption_ = text;
  platform_.ShowCaption(caption_);
}

void Display::OfferCopy(const std::string& text) {
  if (text == copyText_) return;
  copyText_ = text;
  platform_.OfferCopy(copyText_);
}

void Display::MenuShown() {
  StopContinuousListening();
  OfferCopy("");
  heardSignal_.clear();
  OfferIdealCurve(false);
  if (onMenuShown) onMenuShown();
}

void Display::PollSlow() {
  pollCountdown_ = kPollsPerPump;
  Pump();
  RunPendingHandlers();
}

}  // namespace fourierlab
