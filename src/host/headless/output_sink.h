// Where the printer's or the plotter's bytes go in a headless run: kept for
// the caller and, when a file is named, appended to it as they come.
#pragma once

#include <cstdint>
#include <string>

#include "host/headless/pending_output.h"

namespace headless {

class OutputSink {
public:
    explicit OutputSink(std::string path);
    ~OutputSink();
    OutputSink(const OutputSink&) = delete;
    OutputSink& operator=(const OutputSink&) = delete;

    // False while a named file cannot be opened or refuses what it was sent
    // (each call tries again, so a retry after the cause is fixed goes on).
    bool Ready();
    void Put(uint8_t byte);
    // Writes out what the file has not yet taken, at the end of the run.
    void Flush();
    const std::string& Bytes() const { return bytes_; }
    // Empty, or why the file could not be written.
    const std::string& Problem() const { return problem_; }

private:
    std::string path_;
    std::string bytes_;
    std::string problem_;
    int fd_ = -1;
    bool refused_ = false;
    PendingOutput pending_;
};

}  // namespace headless
