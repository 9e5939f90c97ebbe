// The window's link to the desktop: whether SDL's video driver shows
// windows at all, and what happens when the display connection breaks.
#pragma once

#include <SDL.h>

namespace sdlhost {

// False for the drivers that draw into memory and show nothing (offscreen,
// dummy), which SDL may fall back to when no display can be opened.
bool DriverShowsWindows(const char* driver);

// From now on a broken connection to the window's display no longer ends
// the process on the spot, as Xlib's own handler does: DisplayLost turns
// true and the host ends the program the safe way, as when the window is
// closed. Nothing to watch on a driver that is not X11's.
void WatchDisplayConnection(SDL_Window* window);
bool DisplayLost();

}  // namespace sdlhost
