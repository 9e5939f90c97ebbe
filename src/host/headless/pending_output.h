// Bytes on their way to a printer or plotter sink that the host may refuse
// for a while (a full disk, a pipe nobody reads): what it did not take is
// kept and goes first when the sink is tried again, so that a refusal is an
// outage of the printer, as a printer out of paper was, and not a silent loss.
#pragma once

#include <cstdint>
#include <string>

namespace headless {

class PendingOutput {
public:
    // Keeps byte for the file descriptor fd and writes once a block has
    // gathered; false when the host refused what was written.
    bool Put(int fd, uint8_t byte);
    // Writes everything kept as far as the host takes it; false when some
    // of it stays.
    bool Flush(int fd);

private:
    std::string bytes_;
};

}  // namespace headless
