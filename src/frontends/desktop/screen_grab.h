#pragma once
// Alt+G in the window: the picture as GRAB_01.png, GRAB_02.png ... in a folder, as the
// F2 page promises its users.

#include <optional>
#include <string>

#include "platform/canvas.h"

namespace fourierlab {

// "GRAB_01.png" for 1; three digits and more from 100 on.
std::string GrabFileName(int number);

// Writes the picture under the first free number in `directory`, never replacing a file
// (also not one that appears while it writes). The path written, or nullopt with a
// message in *error.
std::optional<std::string> SaveScreenGrab(const std::string& directory, const Canvas& canvas, std::string* error);

}  // namespace fourierlab
