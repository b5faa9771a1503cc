#pragma once
// What the keys of the browser page mean to the program. The page hands over each
// key-down event as the browser names it (KeyboardEvent.key: the typed character in the
// user's keyboard layout, or a name such as "ArrowUp" or "F1") with its modifiers, so a
// German keyboard types z, y, ä, ö, ü and ß as printed on its keys.

#include <optional>
#include <string_view>

#include "platform/platform.h"

namespace fourierlab {

// Modifier bits of a browser key press, as the page packs them.
namespace browser_key {
inline constexpr int kRepeat = 1;  // the auto-repeat of a held key
inline constexpr int kCtrl = 2;
inline constexpr int kAlt = 4;
}  // namespace browser_key

// The event the program sees for one key press, or nothing for keys it does not know.
// Alt plus a character belongs to the page, so it types nothing: Alt+H plays the curve of
// the lower plot, Alt+G (which the page handles itself) grabs the picture. Ctrl plus Alt
// is AltGr, which types @, { and } on German keyboards.
std::optional<InputEvent> TranslateBrowserKey(std::string_view key, int modifiers);

}  // namespace fourierlab
