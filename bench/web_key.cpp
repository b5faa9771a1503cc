// The page's key in the browser's engine without the page: Up and Down in turn on the
// screen of the sawtooth with the slow rising edge (the handler, the live panel and the
// pass, as SeriesUpKey in series_pass_bench.cpp has them), and the comparison with the
// picture before that the page's present makes, timed in the WebAssembly. Three ways: key
// after key, each after a turn of the engine's event loop, and each after 100 ms without
// work, as keys come on the page. A measurement, not a test. Built with the page's
// emscripten (emcmake cmake -S . -B build-web):
//   cmake --build build-web --target fourierlab_web_key
//   node build-web/bench/fourierlab_web_key.js [keys]
#include <emscripten.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "display/display.h"
#include "platform/changed_area.h"
#include "platform/headless/headless_platform.h"
#include "screens/amplitude_editing.h"
#include "series/formula_panels.h"
#include "series/series_model.h"
#include "series/series_pass.h"
#include "state/program.h"

namespace fourierlab {
namespace {

// A headless platform whose look at the input could wait as the page's does (it never
// does here), so that the same functions are rewritten for waiting as in the page.
class PagePlatform : public HeadlessPlatform {
 public:
  using HeadlessPlatform::HeadlessPlatform;
  void PollInput(InputSink& sink) override {
    if (waits) emscripten_sleep(0);
    HeadlessPlatform::PollInput(sink);
  }
  volatile bool waits = false;
};

struct KeyTimes {
  double keyMs = 0;      // handler, live panel and pass
  double compareMs = 0;  // ChangedAreas against the picture before the key
};

KeyTimes TimeKeys(Program& p, int item, int keys, int pauseMs) {
  const int order = static_cast<int>(p.selectedHarmonic);
  const float start = p.harmonicAmplitude[order];
  static Canvas before;
  KeyTimes total;
  for (int i = 0; i < keys; ++i) {
    before = p.display.canvas();
    if (pauseMs >= 0) emscripten_sleep(static_cast<unsigned>(pauseMs));
    const double t0 = emscripten_get_now();
    if (i % 2 != 0) {
      p.harmonicAmplitude[order] = start;
    } else {
      RaiseAmplitude(p);
    }
    DrawLiveFormula(p, item);
    DrawSeriesCycle(p, item);
    const double t1 = emscripten_get_now();
    const auto changed = ChangedAreas(before, p.display.canvas());
    const double t2 = emscripten_get_now();
    if (changed.empty()) std::puts("no change");
    total.keyMs += t1 - t0;
    total.compareMs += t2 - t1;
  }
  total.keyMs /= keys;
  total.compareMs /= keys;
  return total;
}

}  // namespace
}  // namespace fourierlab

int main(int argc, char** argv) {
  using namespace fourierlab;
  const int keys = argc > 1 ? std::max(1, std::atoi(argv[1])) : 400;
  constexpr int kItem = 2;
  PagePlatform platform({}, 1.0);
  Display display(platform);
  Program p(display);
  const SeriesItem& data = *FindSeriesItem(kItem);
  p.selectionStep = data.selectionStep;
  p.baseAmplitude = data.baseAmplitude;
  data.setAmplitudes(p);
  SelectNextHarmonic(p);
  DrawSeriesCycle(p, kItem);
  struct Way {
    const char* name;
    int pauseMs;
    int keys;
  };
  const Way ways[] = {{"key after key", -1, keys}, {"after a turn of the event loop", 0, keys / 4 + 1},
                      {"after 100 ms", 100, keys / 20 + 1}};
  // The first keys let the engine compile the hot functions fully.
  TimeKeys(p, kItem, keys, -1);
  for (int round = 0; round < 2; ++round) {
    for (const Way& way : ways) {
      const KeyTimes t = TimeKeys(p, kItem, way.keys, way.pauseMs);
      std::printf("%s: key %.3f ms, changed areas %.3f ms (%d keys)\n", way.name, t.keyMs, t.compareMs, way.keys);
    }
  }
  return 0;
}
