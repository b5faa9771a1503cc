#include "frontends/desktop/screen_grab.h"

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>

#include "frontends/headless/output_file.h"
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
  std::string openError;
  const auto file = OutputFile::OpenTemporary(folder.string(), &openError);
  if (!file) {
    if (error) *error = "cannot write a screen copy in " + folder.string() + ": " + openError;
    return std::nullopt;
  }
  if (!EncodePng(*file, canvas)) {
    if (error)
      *error = "cannot write a screen copy in " + folder.string() + ": " +
               (file->Failed() ? file->Reason() : std::string("the picture could not be encoded"));
    return std::nullopt;
  }
  for (int number = 1; number <= kLastGrabNumber; ++number) {
    const std::string path = (folder / GrabFileName(number)).string();
    // Anything of that name counts as taken, a link that points nowhere too.
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) continue;
    switch (file->CommitAsNewName(path, error)) {
      case OutputFile::NewName::Taken:
        return path;
      case OutputFile::NewName::Exists:
        continue;
      case OutputFile::NewName::Failed:
        return std::nullopt;
    }
  }
  if (error) *error = "no free name for a screen copy in " + folder.string() + " (GRAB_01.png to " +
                      GrabFileName(kLastGrabNumber) + " all exist)";
  return std::nullopt;
}

}  // namespace fourierlab
