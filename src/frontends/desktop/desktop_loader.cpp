#include "frontends/desktop/desktop_loader.h"

#include <dlfcn.h>
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

namespace fourierlab {
namespace {

constexpr const char* kModuleName = "fourierlab-desktop.so";

// The folder of the running program.
std::string ProgramFolder() {
  std::string path(4096, '\0');
  const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return ".";
  path.resize(static_cast<std::size_t>(length));
  const auto slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash);
}

}  // namespace

int RunDesktopModule(const DesktopOptions& options) {
  const std::string folder = ProgramFolder();
  // Beside the program in its build folder; installed, in the module's folder, named from
  // the program's folder (../lib/x86_64-linux-gnu/fourierlab) or as it stands.
  const std::string installed = FOURIERLAB_MODULE_DIR[0] == '/' ? std::string(FOURIERLAB_MODULE_DIR)
                                                                 : folder + "/" FOURIERLAB_MODULE_DIR;
  const std::vector<std::string> candidates = {folder + "/" + kModuleName, installed + "/" + kModuleName};
  std::string errors;
  for (const std::string& path : candidates) {
    void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      if (const char* error = ::dlerror()) errors += std::string("; ") + error;
      continue;
    }
    using Entry = int (*)(const DesktopOptions*);
    auto entry = reinterpret_cast<Entry>(::dlsym(module, "FourierlabRunDesktop"));
    if (!entry) {
      errors += "; " + path + ": no desktop entry";
      continue;
    }
    return entry(&options);
  }
  std::cerr << "fourierlab: cannot load the desktop window (" << kModuleName << "); --headless works without it"
            << errors << "\n";
  return 1;
}

}  // namespace fourierlab
