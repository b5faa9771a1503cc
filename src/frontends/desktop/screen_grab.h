#pragma once
// Alt+G in the window: the picture as GRAB_01.png, GRAB_02.png ... in a folder, as the
// F2 page promises its users.

#include <optional>
#include <string>

#include "platform/canvas.h"
#include "state/catalogue.h"
#include "state/language.h"

namespace fourierlab {

// Why a screen copy cannot be saved.
enum class GrabFault {
  None,
  FolderMissing,
  NotAFolder,
  FolderNotWritable,
  DiskFull,
  NoFreeName,
  WriteFailed,
};

// Whether a file can be created in `directory` (empty: the current folder), found by
// creating one and removing it again; None when it can, otherwise the fault, with a
// message naming the folder in *error, in the language `messages`.
GrabFault CheckGrabFolder(const std::string& directory, std::string* error, Language messages = Language::English);

// The window's title after Alt+G in the words of `texts`: the name of the file saved
// ("GRAB_03.png gespeichert"), or why none was.
std::string GrabNotice(const Catalogue& texts, const std::optional<std::string>& savedPath, GrabFault fault);

// "GRAB_01.png" for 1; three digits and more from 100 on.
std::string GrabFileName(int number);

// Writes the picture under the first free number in `directory`, never replacing a file
// (also not one that appears while it writes). The path written, or nullopt with a
// message in *error, in the language `messages`.
std::optional<std::string> SaveScreenGrab(const std::string& directory, const Canvas& canvas, std::string* error,
                                          GrabFault* fault = nullptr, Language messages = Language::English);

}  // namespace fourierlab
