// Fingers on the desktop window: one finger steers at a time, its positions are mapped
// onto the canvas like the mouse's, and nonsense from the touch screen is dropped.
#if FOURIERLAB_HAVE_SDL
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/canvas.h"
#include "platform/sdl/sdl_platform.h"

namespace fourierlab {
namespace {

using Action = InputEvent::PointerAction;

struct Recorder : InputSink {
  std::vector<InputEvent> events;
  void OnInput(const InputEvent& event) override { events.push_back(event); }
};

// A window at scale 1 (640 x 480, the picture filling it) on SDL's dummy video driver,
// with the first picture shown so that the picture's place is known.
class TouchFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowFault fault;
    platform = SdlPlatform::Open({.scale = 1, .mute = true}, &fault);
    if (!platform) GTEST_SKIP() << "no dummy video driver: " << fault.reason;
    platform->Present(Canvas{});
  }

  static void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event event{};
    event.type = type;
    event.tfinger.touchId = 1;
    event.tfinger.fingerId = finger;
    event.tfinger.x = x;
    event.tfinger.y = y;
    event.tfinger.pressure = 1;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }

  // Everything the window hands on from the events pushed so far.
  std::vector<InputEvent> Deliver() {
    Recorder sink;
    for (int i = 0; i < 16; ++i) platform->WaitForInput(sink, platform->NowSeconds() + 0.02);
    return sink.events;
  }

  std::unique_ptr<SdlPlatform> platform;
};

struct Seen {
  Action action;
  int x, y;
  bool operator==(const Seen&) const = default;
  friend void PrintTo(const Seen& seen, std::ostream* out) {
    *out << "{action " << static_cast<int>(seen.action) << " at " << seen.x << ", " << seen.y << "}";
  }
};

std::vector<Seen> PointerEvents(const std::vector<InputEvent>& events) {
  std::vector<Seen> seen;
  for (const InputEvent& event : events)
    if (event.kind == InputEvent::Kind::Pointer) seen.push_back({event.pointer, event.x, event.y});
  return seen;
}

TEST_F(TouchFixture, OneFingerPressesMovesAndLiftsAtItsCanvasPixels) {
  PushFinger(SDL_FINGERDOWN, 7, 0.5f, 0.5f);
  PushFinger(SDL_FINGERMOTION, 7, 0.25f, 0.75f);
  PushFinger(SDL_FINGERUP, 7, 0.25f, 0.75f);
  EXPECT_EQ(PointerEvents(Deliver()),
            (std::vector<Seen>{{Action::Down, 320, 240}, {Action::Move, 160, 360}, {Action::Up, 160, 360}}));
}

TEST_F(TouchFixture, ASecondFingerIsIgnoredWhileTheFirstIsDown) {
  PushFinger(SDL_FINGERDOWN, 1, 0.1f, 0.1f);
  PushFinger(SDL_FINGERDOWN, 2, 0.875f, 0.875f);
  PushFinger(SDL_FINGERMOTION, 2, 0.8f, 0.8f);
  PushFinger(SDL_FINGERUP, 2, 0.8f, 0.8f);
  PushFinger(SDL_FINGERUP, 1, 0.1f, 0.1f);
  // Once the first has lifted, the next finger steers.
  PushFinger(SDL_FINGERDOWN, 2, 0.875f, 0.875f);
  EXPECT_EQ(PointerEvents(Deliver()),
            (std::vector<Seen>{{Action::Down, 64, 48}, {Action::Up, 64, 48}, {Action::Down, 560, 420}}));
}

TEST_F(TouchFixture, NonsenseFromTheTouchScreenIsDropped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    const char* what;
    float x, y;
  };
  for (const Case& c : {Case{"NaN", nan, 0.5f}, Case{"infinite", 0.5f, inf}, Case{"far off", -1e30f, 1e30f},
                        Case{"just off the right edge", 1.01f, 0.5f}}) {
    PushFinger(SDL_FINGERDOWN, 3, c.x, c.y);
    PushFinger(SDL_FINGERUP, 3, c.x, c.y);
    EXPECT_TRUE(PointerEvents(Deliver()).empty()) << c.what << ": a press off the picture is nothing";
  }
  // A finger that slides off the picture ends at its edge.
  PushFinger(SDL_FINGERDOWN, 4, 0.5f, 0.5f);
  PushFinger(SDL_FINGERMOTION, 4, 5.0f, -5.0f);
  PushFinger(SDL_FINGERMOTION, 4, nan, nan);
  PushFinger(SDL_FINGERUP, 4, 5.0f, -5.0f);
  EXPECT_EQ(PointerEvents(Deliver()),
            (std::vector<Seen>{{Action::Down, 320, 240}, {Action::Move, 639, 0}, {Action::Up, 639, 0}}));
}

TEST_F(TouchFixture, TheMouseCopiesOfFingersAreLeftOut) {
  SDL_Event press{};
  press.type = SDL_MOUSEBUTTONDOWN;
  press.button.which = SDL_TOUCH_MOUSEID;
  press.button.button = SDL_BUTTON_LEFT;
  press.button.state = SDL_PRESSED;
  press.button.x = 100;
  press.button.y = 100;
  ASSERT_EQ(SDL_PushEvent(&press), 1);
  SDL_Event release = press;
  release.type = SDL_MOUSEBUTTONUP;
  release.button.state = SDL_RELEASED;
  ASSERT_EQ(SDL_PushEvent(&release), 1);
  PushFinger(SDL_FINGERDOWN, 5, 0.5f, 0.5f);
  PushFinger(SDL_FINGERUP, 5, 0.5f, 0.5f);
  EXPECT_EQ(PointerEvents(Deliver()), (std::vector<Seen>{{Action::Down, 320, 240}, {Action::Up, 320, 240}}));
}

}  // namespace
}  // namespace fourierlab
#endif
