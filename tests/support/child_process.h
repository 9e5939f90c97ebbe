// Another program run beside the test: one of the built programs or a host
// tool, with its standard error kept, and ended by force if it is still
// running long after it should have stopped, so that a program that hangs
// fails its test instead of holding up the suite.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace test {

class ChildProcess {
public:
    // Starts program with arguments in directory; environment entries
    // mapped to an empty value are removed, the others set.
    ChildProcess(const std::string& program, const std::vector<std::string>& arguments,
                 const std::string& directory, const std::map<std::string, std::string>& environment = {})
    {
        // Close-on-exec, so that no other child started later holds this
        // one's standard error open.
        int errors[2];
        if (pipe2(errors, O_CLOEXEC) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            dup2(errors[1], 2);
            const int nothing = open("/dev/null", O_RDWR);
            dup2(nothing, 0);
            dup2(nothing, 1);
            close(errors[0]);
            if (chdir(directory.c_str()) != 0) _exit(126);
            for (const auto& [name, value] : environment) {
                if (value.empty()) unsetenv(name.c_str());
                else setenv(name.c_str(), value.c_str(), 1);
            }
            std::vector<char*> argv{const_cast<char*>(program.c_str())};
            for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
        close(errors[1]);
        errors_ = errors[0];
    }

    ~ChildProcess()
    {
        if (Running()) {
            kill(pid_, SIGKILL);
            Wait(0);
        }
        if (errors_ >= 0) close(errors_);
    }

    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool Started() const { return pid_ > 0; }
    bool Running()
    {
        if (pid_ <= 0 || ended_) return false;
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            ended_ = true;
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        return !ended_;
    }
    void Signal(int signal)
    {
        if (Running()) kill(pid_, signal);
    }

    // Waits for the end; a child still running after guardSeconds is killed
    // and reported as hung. Returns the exit status, or 128 + the signal
    // that ended it.
    int Wait(int guardSeconds = 60)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(guardSeconds);
        while (Running()) {
            if (std::chrono::steady_clock::now() > until) {
                hung_ = true;
                kill(pid_, SIGKILL);
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return status_;
    }

    bool Hung() const { return hung_; }

    // The next line the child writes to its standard error, without the
    // line end; empty at the end of its output or when no line has come
    // within guardSeconds.
    std::string ErrorLine(int guardSeconds = 30)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(guardSeconds);
        std::string line;
        while (errors_ >= 0 && std::chrono::steady_clock::now() < until) {
            pollfd wait{errors_, POLLIN, 0};
            if (poll(&wait, 1, 100) <= 0) continue;
            char c = 0;
            if (read(errors_, &c, 1) != 1 || c == '\n') return line;
            line.push_back(c);
        }
        return std::string();
    }

    // Everything the child wrote to its standard error; only once it has ended.
    std::string Errors()
    {
        std::string text;
        char buffer[512];
        for (ssize_t got; errors_ >= 0 && (got = read(errors_, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<size_t>(got));
        return text;
    }

private:
    pid_t pid_ = -1;
    int errors_ = -1;
    bool ended_ = false;
    bool hung_ = false;
    int status_ = -1;
};

}  // namespace test
