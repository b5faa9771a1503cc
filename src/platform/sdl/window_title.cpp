/*
 * Sets the title through SDL and then, on X11, writes the two title properties itself. The Xlib
 * calls are looked up at run time; unless all three are found, the title stays as SDL set it.
 * Latin1Title converts the text for the older of the two properties.
 */
#include "platform/sdl/window_title.h"

#include <SDL_syswm.h>
#include <dlfcn.h>

#include <cstring>

namespace fourierlab {
namespace {

// The three calls of Xlib the title needs, from the library SDL has loaded for its X11
// driver: the program itself does not link X11.
struct Xlib {
  using InternAtom = Atom (*)(::Display*, const char*, Bool);
  using ChangeProperty = int (*)(::Display*, ::Window, Atom, Atom, int, int, const unsigned char*, int);
  using Flush = int (*)(::Display*);
  InternAtom internAtom = nullptr;
  ChangeProperty changeProperty = nullptr;
  Flush flush = nullptr;
};

bool FindXlib(Xlib& x) {
  // RTLD_NOLOAD gives a handle only if the library is already in the process; otherwise the
  // symbols are sought among those globally visible.
  void* library = ::dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
  void* from = library ? library : RTLD_DEFAULT;
  x.internAtom = reinterpret_cast<Xlib::InternAtom>(::dlsym(from, "XInternAtom"));
  x.changeProperty = reinterpret_cast<Xlib::ChangeProperty>(::dlsym(from, "XChangeProperty"));
  x.flush = reinterpret_cast<Xlib::Flush>(::dlsym(from, "XFlush"));
  return x.internAtom && x.changeProperty && x.flush;
}

}  // namespace

std::string Latin1Title(const std::string& utf8) {
  std::string latin1;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte's high bits give the sequence length; 0 marks a byte that cannot start one.
    int length = lead < 0x80 ? 1 : (lead & 0xE0) == 0xC0 ? 2 : (lead & 0xF0) == 0xE0 ? 3 : (lead & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || i + static_cast<std::size_t>(length) > utf8.size()) {
      latin1 += '?';
      ++i;
      continue;
    }
    // The mask keeps the lead's payload bits: for C3 A9, 0xC3 & 0x1F = 3, then 3 << 6 | 0x29 =
    // 0xE9.
    char32_t code = length == 1 ? lead : lead & (0x7F >> length);
    bool valid = true;
    for (int k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      valid = valid && (next & 0xC0) == 0x80;
      code = code << 6 | (next & 0x3F);
    }
    // After a bad continuation byte only the lead is skipped, so C3 41 gives "?A" and the letter
    // survives.
    i += valid ? static_cast<std::size_t>(length) : 1;
    if (!valid) code = U'?';
    // NUL and the control codes 0x80 to 0x9F also become "?".
    if (code == 0 || (code >= 0x80 && code < 0xA0))
      latin1 += '?';
    else if (code <= 0xFF)
      latin1 += static_cast<char>(code);
    else if (code >= 0x2010 && code <= 0x2015)
      latin1 += '-';
    else
      latin1 += '?';
  }
  return latin1;
}

void SetWindowTitle(SDL_Window* window, const std::string& utf8) {
  if (!window) return;
  // Comes first, since SDL writes the same properties and would otherwise overwrite the ones set
  // below.
  SDL_SetWindowTitle(window, utf8.c_str());
  SDL_SysWMinfo info;
  // SDL needs the version filled in before the query, or it refuses.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
#if defined(SDL_VIDEO_DRIVER_X11)
  Xlib x;
  if (!FindXlib(x)) return;
  ::Display* display = info.info.x11.display;
  const ::Window xwindow = info.info.x11.window;
  constexpr Atom kWmName = 39;  // XA_WM_NAME
  constexpr Atom kString = 31;  // XA_STRING
  constexpr int kReplace = 0;   // PropModeReplace
  const Atom netWmName = x.internAtom(display, "_NET_WM_NAME", False);
  const Atom utf8String = x.internAtom(display, "UTF8_STRING", False);
  // Format 8 means single bytes, so the length counts bytes, not characters.
  x.changeProperty(display, xwindow, netWmName, utf8String, 8, kReplace,
                   reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  const std::string latin1 = Latin1Title(utf8);
  x.changeProperty(display, xwindow, kWmName, kString, 8, kReplace,
                   reinterpret_cast<const unsigned char*>(latin1.data()), static_cast<int>(latin1.size()));
  // Xlib buffers requests; this sends them now.
  x.flush(display);
#endif
}

}  // namespace fourierlab
