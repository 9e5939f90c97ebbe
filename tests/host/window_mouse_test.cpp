// The window program under a virtual X server: the host's pointer, moved
// and clicked as a user would, moves the sketch's crosshair and picks the
// nodes it is over.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "drawing/drawing_state.h"
#include "host/headless/headless_session.h"
#include "shell/main_program.h"
#include "profiles/profiles.h"
#include "shell/program_state.h"
#include "support/table_file_bytes.h"
#include "support/temp_directory.h"

namespace {

using namespace std::chrono_literals;

#ifdef VARDO_WINDOW_PROGRAM

// A child process that is stopped, if it still runs, when this goes.
struct Child {
    pid_t pid = -1;
    ~Child() { Stop(); }
    void Stop()
    {
        if (pid <= 0) return;
        kill(pid, SIGTERM);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    // Whether it ended by itself within the time, with exit status 0.
    bool EndsWithinSeconds(int seconds)
    {
        for (int i = 0; i < 10 * seconds; ++i) {
            int status = 0;
            if (waitpid(pid, &status, WNOHANG) == pid) {
                pid = -1;
                return WIFEXITED(status) && WEXITSTATUS(status) == 0;
            }
            std::this_thread::sleep_for(100ms);
        }
        return false;
    }
};

void Silence()
{
    const int null = open("/dev/null", O_WRONLY);
    if (null >= 0) {
        dup2(null, STDOUT_FILENO);
        dup2(null, STDERR_FILENO);
    }
}

// Xvfb on a display of its own choosing; the display number, or -1.
int StartXvfb(Child& server)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return -1;
    server.pid = fork();
    if (server.pid == 0) {
        close(pipeEnds[0]);
        Silence();
        const std::string fd = std::to_string(pipeEnds[1]);
        execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x1024x24", "-nolisten", "tcp",
               static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeEnds[1]);
    std::string number;
    pollfd wait{pipeEnds[0], POLLIN, 0};
    while (poll(&wait, 1, 10000) == 1) {
        char c = 0;
        if (read(pipeEnds[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(pipeEnds[0]);
    return number.empty() ? -1 : std::stoi(number);
}

class Window {
public:
    explicit Window(int display) : display_(":" + std::to_string(display)) {}

    // What xdotool printed, or "" when it failed.
    std::string Xdotool(const std::string& arguments) const
    {
        const std::string command = "DISPLAY=" + display_ + " timeout 20 xdotool " + arguments + " 2>/dev/null";
        FILE* out = popen(command.c_str(), "r");
        if (out == nullptr) return "";
        std::string text;
        std::array<char, 256> buffer{};
        while (fgets(buffer.data(), buffer.size(), out) != nullptr) text += buffer.data();
        return pclose(out) == 0 ? text : "";
    }

    bool Start(const std::string& directory)
    {
        program_.pid = fork();
        if (program_.pid == 0) {
            Silence();
            if (chdir(directory.c_str()) != 0) _exit(126);
            setenv("DISPLAY", display_.c_str(), 1);
            setenv("SDL_VIDEODRIVER", "x11", 1);
            execl(VARDO_WINDOW_PROGRAM, VARDO_WINDOW_PROGRAM, static_cast<char*>(nullptr));
            _exit(127);
        }
        id_ = Xdotool("search --sync --name '^pin2d$'");
        if (const size_t end = id_.find('\n'); end != std::string::npos) id_.resize(end);
        if (id_.empty()) return false;
        // The picture sits letterboxed at 4:3 in the window, as the host shows it.
        const std::string geometry = Xdotool("getwindowgeometry --shell " + id_);
        int w = 0, h = 0;
        for (size_t at = 0; at < geometry.size();) {
            const size_t end = geometry.find('\n', at);
            const std::string line = geometry.substr(at, end - at);
            if (line.rfind("WIDTH=", 0) == 0) w = std::stoi(line.substr(6));
            if (line.rfind("HEIGHT=", 0) == 0) h = std::stoi(line.substr(7));
            at = end == std::string::npos ? geometry.size() : end + 1;
        }
        boxW_ = w;
        boxH_ = h;
        if (static_cast<long>(w) * 3 > static_cast<long>(h) * 4) {
            boxW_ = h * 4 / 3;
            boxX_ = (w - boxW_) / 2;
        } else {
            boxH_ = w * 3 / 4;
            boxY_ = (h - boxH_) / 2;
        }
        return boxW_ > 0 && boxH_ > 0;
    }

    // The host pointer onto pixel (x, y) of the EGA picture (640 by 350).
    void MoveTo(ScreenPoint p) const
    {
        const int x = boxX_ + static_cast<int>(std::ceil(p.x * boxW_ / 640.0));
        const int y = boxY_ + static_cast<int>(std::ceil(p.y * boxH_ / 350.0));
        Xdotool("mousemove --window " + id_ + " " + std::to_string(x) + " " + std::to_string(y));
    }

    Child program_;

private:
    std::string display_;
    std::string id_;
    int boxX_ = 0, boxY_ = 0, boxW_ = 0, boxH_ = 0;
};

TEST(WindowMouse, TheHostPointerMovesTheCrosshairAndAClickPicks)
{
    test::TempDirectory directory;
    // The job, its nodes made into a grid, by the headless runner.
    ResetProgramState();
    headless::HeadlessOptions options;
    options.dir = directory.path.string();
    options.keys = "<Esc>FOJOB<Enter>Window<Enter>W-1<Enter>"
                   "IC0<Enter>0<Enter>4<Enter>0<Enter>0<Enter>3<Enter><Esc>SSY<Enter><Esc><Esc><Esc><Esc>";
    ASSERT_EQ(headless::RunHeadless(options, [] { return MainProgram(Pin2dProfile); }).exitCode, 0);
    const ScreenPoint node1 = Drawing.NodeScreenPos[1], node2 = Drawing.NodeScreenPos[2];
    ResetProgramState();

    Child server;
    const int display = StartXvfb(server);
    if (display < 0) GTEST_SKIP() << "Xvfb cannot start here: the window is not tested";
    Window window(display);
    ASSERT_NE(window.Xdotool("version"), "") << "xdotool is missing (scripts/setup.sh installs it)";
    ASSERT_TRUE(window.Start(directory.path.string())) << "the window did not open";

    // The opening help, then the job and the sketch's element definition.
    std::this_thread::sleep_for(2s);
    window.Xdotool("key Escape");
    window.Xdotool("type --delay 20 fojob");
    window.Xdotool("key Return Return Return");
    window.Xdotool("type --delay 20 issn");
    window.Xdotool("key Return");
    std::this_thread::sleep_for(1s);
    for (const ScreenPoint node : {node1, node2}) {
        window.MoveTo(node);
        std::this_thread::sleep_for(300ms);
        window.Xdotool("click 1");
        std::this_thread::sleep_for(300ms);
    }
    window.Xdotool("key Escape Escape Escape Escape");
    EXPECT_TRUE(window.program_.EndsWithinSeconds(20)) << "the program did not end by its menus";

    std::ifstream in(directory.path / "JOB.G3", std::ios::binary);
    const test::Bytes elements{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(elements, test::TableFile(4, {{"1", "2", "1", "1"}}));
}

#else

TEST(WindowMouse, TheHostPointerMovesTheCrosshairAndAClickPicks)
{
    GTEST_SKIP() << "built without the window programs (VARDO_WINDOW=OFF)";
}

#endif

}  // namespace
