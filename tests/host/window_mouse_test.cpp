// The window program under a virtual X server: the host's pointer, moved
// and clicked as a user would, moves the sketch's crosshair and picks the
// nodes it is over.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "drawing/drawing_state.h"
#include "host/headless/headless_session.h"
#include "profiles/profiles.h"
#include "shell/main_program.h"
#include "shell/program_state.h"
#include "support/child_process.h"
#include "support/table_file_bytes.h"
#include "support/file_contents.h"
#include "support/temp_directory.h"
#include "support/virtual_display.h"

namespace {

using namespace std::chrono_literals;

#ifdef VARDO_WINDOW_PROGRAM

// The window opens at 960 by 720, a 4:3 box the EGA picture (640 by 350)
// fills: the window's co-ordinates of a picture pixel, as xdotool takes them.
std::vector<std::string> WindowPosition(ScreenPoint p)
{
    return {std::to_string(static_cast<int>(std::ceil(p.x * 960 / 640.0))),
            std::to_string(static_cast<int>(std::ceil(p.y * 720 / 350.0)))};
}

TEST(WindowMouse, TheHostPointerMovesTheCrosshairAndAClickPicks)
{
    if (!std::filesystem::exists("/usr/bin/Xvfb") || !std::filesystem::exists("/usr/bin/xdotool"))
        GTEST_SKIP() << "needs Xvfb and xdotool";
    test::TempDirectory dir;
    // The job, its nodes made into a grid, by the headless runner.
    ResetProgramState();
    headless::HeadlessOptions options;
    options.dir = dir.path.string();
    options.keys = "<Esc>FOJOB<Enter>Window<Enter>W-1<Enter>"
                   "IC0<Enter>0<Enter>4<Enter>0<Enter>0<Enter>3<Enter><Esc>SSY<Enter><Esc><Esc><Esc><Esc>";
    ASSERT_EQ(headless::RunHeadless(options, [] { return MainProgram(Rigid2dProfile); }).exitCode, 0);
    const ScreenPoint node1 = Drawing.NodeScreenPos[1], node2 = Drawing.NodeScreenPos[2];
    ResetProgramState();

    test::VirtualDisplay x(dir.path.string());
    if (x.name.empty() || !x.serving) GTEST_SKIP() << "Xvfb cannot start here: the window is not tested";
    const std::map<std::string, std::string> display{{"DISPLAY", x.name}};
    const auto xdotool = [&](const std::vector<std::string>& arguments) {
        test::ChildProcess tool("/usr/bin/xdotool", arguments, dir.path.string(), display);
        return tool.Wait(30);
    };

    test::ChildProcess program(VARDO_WINDOW_PROGRAM, {}, dir.path.string(),
                               {{"DISPLAY", x.name}, {"SDL_VIDEODRIVER", "x11"}, {"WAYLAND_DISPLAY", ""}});
    ASSERT_EQ(xdotool({"search", "--sync", "--name", "rigid2d"}), 0) << "the window never showed";
    // Past the opening help to the sketch's element definition. Nothing
    // outside the window tells when it has taken the keys, so each step is
    // given time enough on a machine busy with the rest of the suite.
    std::this_thread::sleep_for(4s);
    xdotool({"key", "Escape"});
    xdotool({"type", "--delay", "20", "fojob"});
    xdotool({"key", "Return", "Return", "Return"});
    xdotool({"type", "--delay", "20", "issn"});
    xdotool({"key", "Return"});
    std::this_thread::sleep_for(3s);
    for (const ScreenPoint node : {node1, node2}) {
        const std::vector<std::string> at = WindowPosition(node);
        xdotool({"search", "--name", "rigid2d", "mousemove", "--window", "%1", at[0], at[1]});
        std::this_thread::sleep_for(600ms);
        xdotool({"click", "1"});
        std::this_thread::sleep_for(600ms);
    }
    xdotool({"key", "Escape", "Escape", "Escape", "Escape"});
    EXPECT_EQ(program.Wait(30), 0) << program.Errors();

    EXPECT_EQ(test::FileBytes(dir.path / "JOB.G3"), test::TableFile(6, {{"1", "2", "1", "1"}}));
}

#endif

}  // namespace
