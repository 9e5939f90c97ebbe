/*
 * Keeps the bytes in memory and, when a path is given, passes them through pending_ to a file
 * opened at the first Ready or Put.
 */
#include "host/headless/output_sink.h"

#include <fcntl.h>
#include <unistd.h>

#include <utility>

namespace headless {

OutputSink::OutputSink(std::string path) : path_(std::move(path)) {}

OutputSink::~OutputSink() {
    Flush();
    if (fd_ >= 0) close(fd_);
}

bool OutputSink::Ready() {
    if (path_.empty()) return true;
    if (fd_ < 0) fd_ = open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
    if (fd_ < 0) {
        problem_ = "cannot write to " + path_;
        return false;
    }
    // After a refusal, the sink is ready again once the backlog has gone out in full.
    if (refused_) refused_ = !pending_.Flush(fd_);
    return !refused_;
}

void OutputSink::Put(uint8_t byte) {
    if (!path_.empty() && fd_ < 0 && !Ready()) return;
    bytes_.push_back(static_cast<char>(byte));
    if (fd_ < 0) return;
    // A refused byte stays in pending_, so it must not be sent again.
    if (!pending_.Put(fd_, byte)) {
        refused_ = true;
        problem_ = "cannot write to " + path_;
    }
}

void OutputSink::Flush() {
    if (fd_ >= 0 && !pending_.Flush(fd_)) problem_ = "cannot write to " + path_;
}

}  // namespace headless
