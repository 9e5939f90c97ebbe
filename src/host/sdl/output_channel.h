// The window programs' printer and plotter: a file appended to, or a
// command the bytes are piped to ("|command"), as the user's own setting
// names.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "host/headless/pending_output.h"

namespace sdlhost {

class OutputChannel {
public:
    // setting: the environment value, or empty for defaultFile.
    OutputChannel(const std::string& setting, const std::string& defaultFile);
    ~OutputChannel();
    OutputChannel(const OutputChannel&) = delete;
    OutputChannel& operator=(const OutputChannel&) = delete;

    // False while the file or pipe cannot be opened or has not taken what it
    // was sent, and once after a pipe refused it (a command that ended or was
    // never found shows only then); the next call tries again, so a retry
    // after the cause is fixed goes on.
    bool Ready();
    void Put(uint8_t byte);

private:
    void Close();
    void Complain() const;
    void Refused();

    std::string target_;
    bool pipe_ = false;
    bool failed_ = false;   // a pipe was closed after a refusal
    bool refused_ = false;  // bytes are pending that the host would not take
    FILE* stream_ = nullptr;
    headless::PendingOutput pending_;
};

}  // namespace sdlhost
