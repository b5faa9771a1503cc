#include "platform/sdl/sdl_drivers.h"

#include <SDL.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdarg>
#include <cstdlib>

namespace fourierlab {
namespace {

// The drivers that show a window on a desktop.
constexpr const char* kDesktopDrivers[] = {"x11", "wayland", "cocoa", "windows"};

// ALSA's error handler: int (*)(const char* file, int line, const char* function, int err, const char* fmt, ...).
void QuietAlsaError(const char*, int, const char*, int, const char*, ...) {}

}  // namespace

std::vector<std::string> VideoDriversToTry(const std::vector<std::string>& available, const char* chosen,
                                           bool haveRuntimeFolder) {
  if (chosen && *chosen) return {chosen};
  std::vector<std::string> drivers;
  for (const std::string& name : available) {
    if (std::find(std::begin(kDesktopDrivers), std::end(kDesktopDrivers), name) == std::end(kDesktopDrivers))
      continue;
    // Without a runtime folder there is no Wayland session, and its library would only
    // complain about the folder.
    if (name == "wayland" && !haveRuntimeFolder) continue;
    drivers.push_back(name);
  }
  return drivers;
}

bool StartVideo(WindowFault* fault) {
  std::vector<std::string> available;
  for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i)
    if (const char* name = SDL_GetVideoDriver(i)) available.push_back(name);
  const char* chosen = std::getenv("SDL_VIDEODRIVER");
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  for (const std::string& driver : VideoDriversToTry(available, chosen, runtime && *runtime)) {
    // Above the environment, where SDL_VIDEODRIVER may be set but empty.
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
  }
  if (fault) {
    if (chosen && *chosen)
      *fault = {WindowFault::Kind::ChosenDriver, chosen, SDL_GetError()};
    else
      *fault = {WindowFault::Kind::NoDisplay, "", ""};
  }
  return false;
}

void SilenceSoundLibraries() {
  // The library SDL loads for ALSA; loaded here first, and kept, it is the same one.
  void* alsa = ::dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
  if (!alsa) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (auto set = reinterpret_cast<SetHandler>(::dlsym(alsa, "snd_lib_error_set_handler"))) set(&QuietAlsaError);
}

}  // namespace fourierlab
