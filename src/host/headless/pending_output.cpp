/*
 * Gathers bytes into blocks of 4096 and writes them to a descriptor, keeping what it did not take.
 */
#include "host/headless/pending_output.h"

#include <unistd.h>

#include <cerrno>

namespace headless {

namespace {

constexpr size_t BlockSize = 4096;

}  // namespace

bool PendingOutput::Put(int fd, uint8_t byte) {
    bytes_.push_back(static_cast<char>(byte));
    return bytes_.size() < BlockSize || Flush(fd);
}

bool PendingOutput::Flush(int fd) {
    size_t done = 0;
    while (done < bytes_.size()) {
        const ssize_t wrote = write(fd, bytes_.data() + done, bytes_.size() - done);
        // An interrupted write took nothing, so it is simply repeated.
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        done += static_cast<size_t>(wrote);
    }
    // Dropping just the part taken keeps the remainder in order.
    bytes_.erase(0, done);
    return bytes_.empty();
}

}  // namespace headless
