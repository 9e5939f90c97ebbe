// A file that appears whole or not at all. What is written goes to a part
// file in a private folder beside the target and is renamed over it only
// when complete and on the disk, so that a run killed, or a disk full, part
// way leaves the file that was there before (or none), never part of one.
#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "host/companion/private_folder.h"

namespace companionhost {

class OutputFile {
public:
    explicit OutputFile(const std::string& target);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Where the file's bytes go; usable even when the part file could not
    // be made (they go nowhere, and Commit fails).
    std::ostream& Stream() { return stream_; }
    // The part file by name, for a library that writes a file of its own
    // (HDF5) in place of the stream; empty when it could not be made.
    std::string PartPath() const { return folder_.Made() ? folder_.Path() + "/part" : std::string(); }

    // Everything written made durable and put in the target's place. False
    // when anything failed, the target then left as it was.
    bool Commit();

    // Why the file could not be written, in the host's words ("No space
    // left on device"); empty while nothing has failed.
    std::string Failure() const;

private:
    class Buffer;
    std::string target_;
    PrivateFolder folder_;
    std::unique_ptr<Buffer> buffer_;
    std::ostream stream_;
};

}  // namespace companionhost
