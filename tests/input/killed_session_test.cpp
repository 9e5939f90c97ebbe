// A program killed in the middle of typing: the headless runner is held at a
// known point of its key script (a screen written to a FIFO the test reads,
// then one to a FIFO that nobody reads), killed there with SIGKILL, and the
// job it was typing is opened again by a new run.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "host/headless/headless_session.h"
#include "profiles/profiles.h"
#include "shell/main_program.h"
#include "shell/program_state.h"
#include "support/child_process.h"
#include "support/temp_directory.h"

namespace {

// Reads what the runner writes to fifo until it closes it, so that the
// runner has reached that point of its script; false if it never comes.
bool ReadOnce(const std::string& fifo, test::ChildProcess& runner)
{
    const int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    if (fd < 0) return false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool gotSome = false, closed = false;
    while (!closed && runner.Running() && std::chrono::steady_clock::now() < until) {
        pollfd wait{fd, POLLIN, 0};
        poll(&wait, 1, 50);
        char buffer[4096];
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got > 0) gotSome = true;
        // Before the runner opens the FIFO a read also finds no writer.
        closed = got == 0 && gotSome;
    }
    close(fd);
    return closed;
}

std::vector<std::string> Lines(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

bool Shows(const std::vector<std::string>& lines, const std::string& text)
{
    for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

#ifdef VARDO_RUN_PROGRAM

TEST(KilledSession, EveryAcceptedCellAndRowIsThereWhenTheJobIsOpenedAgain)
{
    struct Case {
        const char* where;
        const char* after;   // keys typed after the third row
    };
    for (const Case& c : {Case{"in the input menu", "<Esc>"}, Case{"inside the table editor", ""}}) {
        test::TempDirectory dir;
        const std::string reached = dir.File("reached"), held = dir.File("held");
        ASSERT_EQ(mkfifo(reached.c_str(), 0600), 0);
        ASSERT_EQ(mkfifo(held.c_str(), 0600), 0);
        const std::string typing = std::string("<Esc>FOJOB<Enter>Killed<Enter>K-1<Enter>") +
                                   "IC0<Enter>0<Enter>3<Enter>0<Enter>3<Enter>4<Enter>" + c.after + "{screen " +
                                   reached + "}{screen " + held + "}";
        test::ChildProcess runner(VARDO_RUN_PROGRAM, {"pin2d", "--dir", dir.path.string(), "--type", typing},
                                  dir.path.string());
        ASSERT_TRUE(runner.Started());
        ASSERT_TRUE(ReadOnce(reached, runner)) << c.where << ": " << (runner.Running() ? "" : runner.Errors());
        runner.Signal(SIGKILL);
        EXPECT_EQ(runner.Wait(), 128 + SIGKILL) << c.where;

        ResetProgramState();
        headless::HeadlessOptions options;
        options.dir = dir.path.string();
        options.keys = "<Esc>FOJOB<Enter><Enter><Enter>IC{screen " + dir.File("reopened.txt") + "}<Esc><Esc><Esc>";
        const headless::HeadlessResult reopened =
            headless::RunHeadless(options, [] { return MainProgram(Pin2dProfile); });
        ResetProgramState();
        EXPECT_EQ(reopened.exitCode, 0) << c.where;
        const std::vector<std::string> screen = Lines(dir.File("reopened.txt"));
        EXPECT_TRUE(Shows(screen, "Job : Killed")) << c.where;
        EXPECT_TRUE(Shows(screen, "No of Nodes =  3")) << c.where;
        EXPECT_TRUE(Shows(screen, "3       3       4")) << c.where;
    }
}

#endif

}  // namespace
