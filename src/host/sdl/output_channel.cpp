#include "host/sdl/output_channel.h"

#include <cstdio>
#include <iostream>

namespace sdlhost {

OutputChannel::OutputChannel(const std::string& setting, const std::string& defaultFile) {
    if (setting.empty()) {
        target_ = defaultFile;
    } else if (setting[0] == '|') {
        pipe_ = true;
        target_ = setting.substr(1);
    } else {
        target_ = setting;
    }
}

OutputChannel::~OutputChannel() {
    if (stream_ != nullptr && !pending_.Flush(fileno(stream_))) Complain();
    Close();
}

void OutputChannel::Close() {
    if (stream_ == nullptr) return;
    if (pipe_) {
        const int status = pclose(stream_);
        if (status != 0) std::cerr << "the command " << target_ << " failed (status " << status << ")\n";
    } else {
        std::fclose(stream_);
    }
    stream_ = nullptr;
}

void OutputChannel::Complain() const {
    std::cerr << "cannot write to " << (pipe_ ? "pipe to " : "") << target_ << "\n";
}

// What the host would not take stays pending. A file is asked again; a
// pipe's command has ended or was never found, so it is closed and started
// again on a later try.
void OutputChannel::Refused() {
    if (!refused_) Complain();
    refused_ = true;
    if (!pipe_) return;
    Close();
    failed_ = true;
}

// Opened on the first byte, so a session that prints nothing starts no
// spooler and leaves no empty file.
bool OutputChannel::Ready() {
    if (stream_ == nullptr) {
        // Starting the command again at once would hide the failure: a pipe
        // opens even when its command is not found.
        if (failed_) {
            failed_ = false;
            return false;
        }
        // The command is the user's own setting, run as the user typed it;
        // nothing from the program or its files reaches it.
        stream_ = pipe_ ? popen(target_.c_str(), "w") : std::fopen(target_.c_str(), "ab");
        if (stream_ == nullptr) {
            std::cerr << "cannot open " << (pipe_ ? "pipe to " : "") << target_ << "\n";
            return false;
        }
    }
    if (!refused_) return true;
    if (pending_.Flush(fileno(stream_))) {
        refused_ = false;
        return true;
    }
    Refused();
    return false;
}

void OutputChannel::Put(uint8_t byte) {
    if (stream_ == nullptr && !Ready()) return;
    if (!pending_.Put(fileno(stream_), byte)) Refused();
}

}  // namespace sdlhost
