#include "host/headless/output_sink.h"

#include <utility>

namespace headless {

OutputSink::OutputSink(std::string path) : path_(std::move(path)) {}

OutputSink::~OutputSink() {
    if (file_ != nullptr) std::fclose(file_);
}

bool OutputSink::Ready() {
    if (path_.empty() || file_ != nullptr) return true;
    file_ = std::fopen(path_.c_str(), "ab");
    if (file_ == nullptr) problem_ = "cannot write to " + path_;
    return file_ != nullptr;
}

void OutputSink::Put(uint8_t byte) {
    if (!Ready()) return;
    bytes_.push_back(static_cast<char>(byte));
    if (file_ != nullptr && std::fputc(byte, file_) == EOF) {
        problem_ = "cannot write to " + path_;
        std::fclose(file_);
        file_ = nullptr;
    }
}

}  // namespace headless
