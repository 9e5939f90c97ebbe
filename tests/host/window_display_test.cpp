// The window programs where no display can be opened and when the display
// goes away under them: each run is the built program in a process of its
// own.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <thread>

#include "support/child_process.h"
#include "support/temp_directory.h"
#include "support/virtual_display.h"

namespace {

#ifdef VARDO_WINDOW_PROGRAM

// SDL falls back to a video driver that shows nothing when there is no
// display; the program must not wait there for keys nobody can type.
TEST(WindowHost, WithoutADisplayItSaysSoAndEndsWithAFailure) {
    const std::map<std::string, std::string> settings[] = {
        {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}, {"SDL_VIDEODRIVER", ""}},
        {{"SDL_VIDEODRIVER", "offscreen"}},
        {{"SDL_VIDEODRIVER", "dummy"}},
    };
    for (const auto& environment : settings) {
        test::TempDirectory dir;
        test::ChildProcess program(VARDO_WINDOW_PROGRAM, {}, dir.path.string(), environment);
        ASSERT_TRUE(program.Started());
        const int status = program.Wait(30);
        const std::string said = program.Errors();
        const std::string driver = environment.count("SDL_VIDEODRIVER") ? environment.at("SDL_VIDEODRIVER") : "";
        EXPECT_FALSE(program.Hung()) << driver;
        EXPECT_NE(status, 0) << driver;
        EXPECT_NE(said.find("cannot open a window"), std::string::npos) << said;
        EXPECT_NE(said.find("vardo-run"), std::string::npos) << said;
    }
}

// Xlib's own handler ends the process at once when the connection breaks;
// the program must end the safe way instead, as when its window is closed
// (status 0 after the shutdown of the main procedure).
TEST(WindowHost, ALostDisplayConnectionEndsTheProgramAsClosingTheWindow) {
    if (!std::filesystem::exists("/usr/bin/Xvfb") || !std::filesystem::exists("/usr/bin/xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool";
    test::TempDirectory dir;
    test::VirtualDisplay x(dir.path.string());
    ASSERT_FALSE(x.name.empty()) << "Xvfb told no display number";
    ASSERT_TRUE(x.serving) << "no X server on " << x.name;
    const std::string display = x.name;

    test::ChildProcess program(VARDO_WINDOW_PROGRAM, {}, dir.path.string(),
                               {{"DISPLAY", display}, {"SDL_VIDEODRIVER", "x11"}, {"WAYLAND_DISPLAY", ""}});
    test::ChildProcess search("/usr/bin/xdotool", {"search", "--sync", "--name", "rigid2d"}, dir.path.string(),
                              {{"DISPLAY", display}});
    const bool shown = search.Wait(30) == 0;
    ASSERT_TRUE(shown) << "the window never showed" << (program.Running() ? std::string() : ": " + program.Errors());
    // The connection is cut once the program waits for keys, past the
    // start-up that a busy machine can make slow.
    std::this_thread::sleep_for(std::chrono::seconds(2));

    x.server.Signal(SIGKILL);
    const int status = program.Wait(30);
    EXPECT_FALSE(program.Hung());
    EXPECT_EQ(status, 0) << program.Errors();
}

#endif

}  // namespace
