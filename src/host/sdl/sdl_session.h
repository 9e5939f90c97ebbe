// The window the five programs run in: the emulated PC's screen, keyboard
// and mouse on the desktop.
#pragma once

#include <functional>
#include <string>

namespace sdlhost {

// Opens the window titled title, powers the machine on (adapter from
// VARDO_ADAPTER, printer and plotter sinks from VARDO_PRINTER and
// VARDO_PLOTTER, start-up directory the current one), runs program and
// returns its exit code. Closing the window ends the program the safe way.
int RunInWindow(const std::string& title, const std::function<int()>& program);

}  // namespace sdlhost
