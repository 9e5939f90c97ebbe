#include "host/headless/output_sink.h"

#include <utility>

namespace headless {

OutputSink::OutputSink(std::string path) : path_(std::move(path)) {}

OutputSink::~OutputSink() {
    if (file_ != nullptr) std::fclose(file_);
}

void OutputSink::Put(uint8_t byte) {
    bytes_.push_back(static_cast<char>(byte));
    if (path_.empty() || !problem_.empty()) return;
    if (file_ == nullptr) file_ = std::fopen(path_.c_str(), "ab");
    if (file_ == nullptr || std::fputc(byte, file_) == EOF) problem_ = "cannot write to " + path_;
}

}  // namespace headless
