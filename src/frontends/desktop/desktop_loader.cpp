/*
 * Tries the candidate paths of the desktop module in order and runs the first one that loads and
 * has the entry. The candidates come from the running program's own folder and the folder set by
 * the build. A file that exists but fails adds its reason to errors, and whether errors is empty
 * decides the closing message.
 */
#include "frontends/desktop/desktop_loader.h"

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "frontends/desktop/module_path.h"

namespace fourierlab {
namespace {

// The absolute path of the running program, or "" when the system does not tell it.
std::string ProgramPath() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
  // A path as long as the buffer may have been cut.
  if (length <= 0 || static_cast<std::size_t>(length) >= path.size()) return "";
  // readlink adds no terminating zero, so its count sets the length.
  path.resize(static_cast<std::size_t>(length));
  return path;
}

}  // namespace

int RunDesktopModule(const CommandLine& options) {
  const std::string program = ProgramPath();
  const std::vector<std::string> paths = DesktopModulePaths(FolderOfProgram(program), FOURIERLAB_MODULE_DIR);
  const Catalogue& texts = options.messages.texts();
  if (paths.empty()) {
    std::cerr << "fourierlab: " << Filled(texts.loaderNoOwnFolder, {{"module", kDesktopModuleName}}) << "\n";
    return 1;
  }
  std::string errors;
  for (const std::string& path : paths) {
    struct stat status {};
    // A path that stat cannot reach adds nothing to errors, so the message for a missing module
    // remains possible.
    if (::stat(path.c_str(), &status) != 0) continue;
    // RTLD_NOW resolves the functions here, so a missing one is reported as a failed load instead
    // of ending the program later.
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      if (const char* error = ::dlerror()) errors += std::string("; ") + error;
      continue;
    }
    using Entry = int (*)(const CommandLine*);
    // The compiler cannot check this cast: the name and signature must change together with the
    // extern "C" function in the module.
    auto entry = reinterpret_cast<Entry>(::dlsym(module, "FourierlabRunDesktop"));
    if (!entry) {
      errors += "; " + Filled(texts.loaderNoEntry, {{"path", path}});
      continue;
    }
    return entry(&options);
  }
  if (errors.empty()) {
    std::cerr << "fourierlab: "
              << Filled(texts.loaderMissing, {{"module", kDesktopModuleName}, {"first", paths[0]}, {"second", paths[1]}})
              << "\n";
  } else {
    std::cerr << "fourierlab: " << Filled(texts.loaderCannotLoad, {{"module", kDesktopModuleName}, {"errors", errors}})
              << "\n";
  }
  return 1;
}

}  // namespace fourierlab
