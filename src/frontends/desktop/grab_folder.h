#pragma once
// Where Alt+G saves its screen copies when --grab-dir names no folder: the current folder
// of a start from a terminal, where the user chose it; otherwise (a start from the menu,
// whose current folder is mostly the top of the home folder) the folder a school set for
// everyone in FOURIERLAB_GRAB_DIR, else a folder "fourierlab" in the user's pictures folder.

#include <string>

namespace fourierlab {

// What the choice depends on, gathered by GrabFolderSourcesOfThisProcess.
struct GrabFolderSources {
  bool fromTerminal = false;             // standard output or error is a terminal
  bool currentFolderWritable = false;
  std::string schoolFolder{};            // FOURIERLAB_GRAB_DIR
  std::string userDirsFile{};            // the text of ~/.config/user-dirs.dirs, if any
  std::string picturesVariable{};        // XDG_PICTURES_DIR
  std::string home{};                    // HOME
};

struct GrabFolder {
  std::string path{};      // empty: the current folder
  bool create = false;     // made (with its parents) by the first save
};

// The folder of the screen copies when --grab-dir names none.
GrabFolder DefaultGrabFolder(const GrabFolderSources& sources);

// The user's pictures folder as xdg-user-dir PICTURES names it: XDG_PICTURES_DIR of
// user-dirs.dirs ("$HOME/Bilder"), else the variable XDG_PICTURES_DIR, else ~/Pictures;
// empty without a home folder.
std::string PicturesFolder(const GrabFolderSources& sources);

// The sources of this process: its terminal, its current folder, its environment and the
// user's user-dirs.dirs ($XDG_CONFIG_HOME or ~/.config).
GrabFolderSources GrabFolderSourcesOfThisProcess();

}  // namespace fourierlab
