// An X server of its own for a test of the window programs: Xvfb on the
// first free display, which it names on its standard error among whatever
// else it says first (a socket left by another server), and which a test
// waits for before it starts a program there.
#pragma once

#include <chrono>
#include <string>
#include <thread>

#include "support/child_process.h"

namespace test {

struct VirtualDisplay {
    explicit VirtualDisplay(const std::string& directory)
        : server("/usr/bin/Xvfb", {"-displayfd", "2", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"}, directory)
    {
        for (std::string line = server.ErrorLine(); !line.empty(); line = server.ErrorLine()) {
            if (line.find_first_not_of("0123456789") == std::string::npos) {
                name = ":" + line;
                break;
            }
        }
        for (int attempt = 0; attempt < 100 && !name.empty() && !serving; ++attempt) {
            ChildProcess probe("/usr/bin/xdotool", {"getmouselocation"}, directory, {{"DISPLAY", name}});
            serving = probe.Wait(30) == 0;
            if (!serving) std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }

    ChildProcess server;
    std::string name;       // ":" and the number; empty when Xvfb did not start
    bool serving = false;   // whether clients get through to it
};

}  // namespace test
