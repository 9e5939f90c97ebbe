#include "host/sdl/display_connection.h"

#include <SDL_syswm.h>

#include <csignal>
#include <cstring>

#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/Xlib.h>
#endif

namespace sdlhost {

namespace {

// Written by the Xlib handlers below, which may run inside any call that
// talks to the display.
volatile std::sig_atomic_t Lost = 0;

#if defined(SDL_VIDEO_DRIVER_X11)
int NoteLostConnection(Display*) {
    Lost = 1;
    return 0;
}

// Returning here, instead of exiting, leaves Xlib to fail the call that met
// the broken connection, and every later one, without ending the process.
void KeepRunning(Display*, void*) { Lost = 1; }
#endif

}  // namespace

bool DriverShowsWindows(const char* driver) {
    if (driver == nullptr) return false;
    return std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

void WatchDisplayConnection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11 || info.info.x11.display == nullptr)
        return;
    XSetIOErrorHandler(NoteLostConnection);
    XSetIOErrorExitHandler(info.info.x11.display, KeepRunning, nullptr);
#else
    (void)window;
#endif
}

bool DisplayLost() { return Lost != 0; }

}  // namespace sdlhost
