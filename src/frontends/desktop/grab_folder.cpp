#include "frontends/desktop/grab_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>

#include "frontends/desktop/screen_grab.h"

namespace fourierlab {
namespace {

std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

// The value of XDG_PICTURES_DIR="..." in the text of user-dirs.dirs, with $HOME replaced,
// as the shell that xdg-user-dir is reads it; empty when the file does not set it.
std::string UserDirsPictures(const std::string& file, const std::string& home) {
  std::istringstream lines(file);
  std::string line, found;
  const std::string key = "XDG_PICTURES_DIR=\"";
  while (std::getline(lines, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    const std::size_t end = line.find('"', start + key.size());
    if (end == std::string::npos) continue;
    std::string value = line.substr(start + key.size(), end - start - key.size());
    if (value.starts_with("$HOME")) value = home + value.substr(5);
    // The last line that sets it counts, and only an absolute folder.
    if (value.starts_with("/")) found = value;
  }
  return found;
}

}  // namespace

std::string PicturesFolder(const GrabFolderSources& sources) {
  if (sources.home.empty()) return "";
  std::string folder = UserDirsPictures(sources.userDirsFile, sources.home);
  if (folder.empty() && sources.picturesVariable.starts_with("/")) folder = sources.picturesVariable;
  if (folder.empty()) folder = sources.home + "/Pictures";
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  return folder;
}

GrabFolder DefaultGrabFolder(const GrabFolderSources& sources) {
  if (sources.fromTerminal && sources.currentFolderWritable) return {};
  if (!sources.schoolFolder.empty()) return {sources.schoolFolder, true};
  const std::string pictures = PicturesFolder(sources);
  if (pictures.empty()) return {};
  return {pictures + "/fourierlab", true};
}

GrabFolderSources GrabFolderSourcesOfThisProcess() {
  GrabFolderSources sources;
  sources.fromTerminal = ::isatty(STDOUT_FILENO) == 1 || ::isatty(STDERR_FILENO) == 1;
  // Only a terminal's folder is tried (with a file made and removed again), so a start
  // from the menu writes nothing into the home folder.
  sources.currentFolderWritable = sources.fromTerminal && CheckGrabFolder("", nullptr) == GrabFault::None;
  sources.schoolFolder = Variable("FOURIERLAB_GRAB_DIR");
  sources.picturesVariable = Variable("XDG_PICTURES_DIR");
  sources.home = Variable("HOME");
  std::string config = Variable("XDG_CONFIG_HOME");
  if (!config.starts_with("/")) config = sources.home.empty() ? "" : sources.home + "/.config";
  if (!config.empty()) {
    std::ifstream file(config + "/user-dirs.dirs");
    sources.userDirsFile.assign(std::istreambuf_iterator<char>(file), {});
  }
  return sources;
}

}  // namespace fourierlab
