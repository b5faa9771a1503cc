#pragma once
// Where the desktop window's module may lie: only in folders fixed at build time relative
// to the program's own file, never in the current folder or a search path, where anyone
// who can write there could plant code for the program to run.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fourierlab {

inline constexpr std::string_view kDesktopModuleName = "fourierlab-desktop.so";

// The folder of the program's file from the absolute path of it (what /proc/self/exe
// points at); nullopt for a path that is empty or not absolute.
inline std::optional<std::string> FolderOfProgram(std::string_view programPath) {
  if (programPath.empty() || programPath.front() != '/') return std::nullopt;
  const auto slash = programPath.rfind('/');
  return std::string(programPath.substr(0, slash == 0 ? 1 : slash));
}

// The module's paths to try, in order: beside the program (a build folder), then in
// `installedFolder` (relative to the program's parent folder, as installed, or an absolute
// folder as it stands). None when the program's folder is unknown.
inline std::vector<std::string> DesktopModulePaths(const std::optional<std::string>& programFolder,
                                                   std::string_view installedFolder) {
  if (!programFolder || programFolder->empty() || programFolder->front() != '/') return {};
  const std::string name(kDesktopModuleName);
  const std::string installed = installedFolder.starts_with('/') ? std::string(installedFolder)
                                                                 : *programFolder + "/../" + std::string(installedFolder);
  return {*programFolder + "/" + name, installed + "/" + name};
}

}  // namespace fourierlab
