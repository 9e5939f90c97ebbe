// The window programs' printer and plotter: a file appended to, or a
// command the bytes are piped to ("|command"), as the user's own setting
// names.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace sdlhost {

class OutputChannel {
public:
    // setting: the environment value, or empty for defaultFile.
    OutputChannel(const std::string& setting, const std::string& defaultFile);
    ~OutputChannel();
    OutputChannel(const OutputChannel&) = delete;
    OutputChannel& operator=(const OutputChannel&) = delete;

    // False while the file or pipe cannot be opened, and once after a write
    // failed (a command that ended or was never found shows only then); the
    // next call tries again, so a retry after the cause is fixed goes on.
    bool Ready();
    void Put(uint8_t byte);

private:
    void Close();

    std::string target_;
    bool pipe_ = false;
    bool failed_ = false;
    FILE* stream_ = nullptr;
};

}  // namespace sdlhost
