#pragma once
// The window's title, as window managers and task bars read it.

#include <SDL.h>

#include <string>

namespace fourierlab {

// Sets the title (UTF-8) of `window`. On X11, SDL converts a title to the locale's
// character set, which is plain ASCII in a program that sets no locale: _NET_WM_NAME
// then keeps its first text and WM_NAME gets the UTF-8 bytes marked as Latin-1. There
// the title goes to _NET_WM_NAME as UTF-8 and to WM_NAME in Latin-1, as X11 asks.
void SetWindowTitle(SDL_Window* window, const std::string& utf8);

// The title in Latin-1 (ISO 8859-1), the character set of X11's STRING: characters
// beyond it become "-" for the dashes and "?" otherwise; broken UTF-8 gives "?".
std::string Latin1Title(const std::string& utf8);

}  // namespace fourierlab
