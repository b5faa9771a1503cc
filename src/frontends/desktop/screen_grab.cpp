#include "frontends/desktop/screen_grab.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "frontends/headless/picture_files.h"

namespace fourierlab {
namespace {

// Enough for a lesson with a grab every second for more than two hours.
constexpr int kLastGrabNumber = 9999;

}  // namespace

std::string GrabFileName(int number) {
  char name[32];
  std::snprintf(name, sizeof name, "GRAB_%02d.png", number);
  return name;
}

std::optional<std::string> SaveScreenGrab(const std::string& directory, const Canvas& canvas, std::string* error) {
  namespace fs = std::filesystem;
  const fs::path folder = directory.empty() ? fs::path(".") : fs::path(directory);
  const std::string temporary = (folder / (".fourierlab-grab-" + std::to_string(::getpid()) + ".png")).string();
  std::string writeError;
  if (!WritePng(temporary, canvas, &writeError)) {
    if (error) *error = writeError;
    return std::nullopt;
  }
  for (int number = 1; number <= kLastGrabNumber; ++number) {
    const std::string path = (folder / GrabFileName(number)).string();
    std::error_code ignored;
    if (fs::exists(path, ignored)) continue;
    // A hard link takes the name only if it is still free, so nothing is ever replaced.
    if (::link(temporary.c_str(), path.c_str()) == 0) {
      std::remove(temporary.c_str());
      return path;
    }
    if (errno == EEXIST) continue;
    // File systems without hard links: rename, checked just before.
    if (errno == EPERM || errno == EOPNOTSUPP || errno == EMLINK || errno == ENOSYS) {
      if (fs::exists(path, ignored)) continue;
      if (std::rename(temporary.c_str(), path.c_str()) == 0) return path;
    }
    if (error) *error = "cannot write " + path + ": " + std::strerror(errno);
    std::remove(temporary.c_str());
    return std::nullopt;
  }
  std::remove(temporary.c_str());
  if (error) *error = "no free name for a screen copy in " + folder.string() + " (GRAB_01.png to " +
                      GrabFileName(kLastGrabNumber) + " all exist)";
  return std::nullopt;
}

}  // namespace fourierlab
