// Writing the picture: the PNG of the main menu (the headless runner's start) and of a
// screen of curves, at the picture's own size and enlarged for print, into /dev/null.
#include <benchmark/benchmark.h>

#include <stdexcept>
#include <string>

#include "app/program.h"
#include "display/display.h"
#include "files/output_file.h"
#include "files/picture_files.h"
#include "platform/headless/headless_platform.h"
#include "script/key_script.h"
#include "state/program.h"

namespace fourierlab {
namespace {

// The picture the headless runner writes after the key script `keys`.
Canvas PictureAfter(const std::string& keys) {
  std::string error;
  const auto steps = ParseKeyScript(keys, &error);
  if (!steps) throw std::runtime_error(error);
  HeadlessPlatform platform(*steps, 1.0);
  Display display(platform);
  Program program(display);
  try {
    RunProgram(program);
  } catch (const ScriptFinished&) {
  }
  return display.canvas();
}

void WritePicture(benchmark::State& state, const std::string& keys) {
  const Canvas canvas = PictureAfter(keys);
  const int scale = static_cast<int>(state.range(0));
  std::string error;
  const auto target = ResolveOutputTarget("/dev/null", false, &error);
  if (!target) throw std::runtime_error(error);
  for (auto _ : state) {
    const auto file = OutputFile::Open(*target, &error);
    if (!file || !EncodePng(*file, canvas, scale)) throw std::runtime_error(error);
    benchmark::DoNotOptimize(file.get());
  }
}

void MenuPicture(benchmark::State& state) { WritePicture(state, ""); }
// The square wave with its sum of eleven harmonics, curves over the whole plot.
void CurvesPicture(benchmark::State& state) { WritePicture(state, "1 Down*10"); }
BENCHMARK(MenuPicture)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(CurvesPicture)->Arg(1)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fourierlab
