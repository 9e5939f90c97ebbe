#include "host/companion/output_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <streambuf>
#include <vector>

#include "host/companion/companion_host.h"
#include "host/companion/file_sync.h"
#include "host/companion/kill_point.h"

namespace companionhost {

// The part file's bytes, written in large blocks straight to the host, the
// first failure kept with its cause; nothing is written after it.
class OutputFile::Buffer : public std::streambuf {
public:
    // No path: the private folder could not be made, for the reason in errno.
    explicit Buffer(const std::string& path) : block_(BlockBytes)
    {
        setp(block_.data(), block_.data() + block_.size());
        if (path.empty()) {
            error_ = errno != 0 ? errno : EACCES;
            return;
        }
        fd_ = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd_ < 0) error_ = errno;
    }
    ~Buffer() override
    {
        if (fd_ >= 0) close(fd_);
    }

    // The rest written out, on the disk and closed; false on any failure.
    bool Finish()
    {
        Drain();
        if (error_ == 0 && fsync(fd_) != 0) error_ = errno;
        if (fd_ >= 0 && close(fd_) != 0 && error_ == 0) error_ = errno;
        fd_ = -1;
        return error_ == 0;
    }
    int Error() const { return error_; }
    void Fail(int error)
    {
        if (error_ == 0) error_ = error;
    }

protected:
    int_type overflow(int_type c) override
    {
        if (!Drain()) return traits_type::eof();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }
    // A piece of a block or more goes straight to the host from where it
    // is, not copied through the block first.
    std::streamsize xsputn(const char* text, std::streamsize count) override
    {
        if (static_cast<size_t>(count) < BlockBytes) return std::streambuf::xsputn(text, count);
        if (!Drain() || !WriteOut(text, text + count)) return 0;
        return count;
    }

private:
    static constexpr size_t BlockBytes = size_t{1} << 20;

    bool WriteOut(const char* from, const char* end)
    {
        while (error_ == 0 && from < end) {
            const ssize_t wrote = write(fd_, from, static_cast<size_t>(end - from));
            if (wrote < 0 && errno == EINTR) continue;
            if (wrote <= 0) error_ = wrote < 0 ? errno : ENOSPC;
            else from += wrote;
            KillPoint();
        }
        return error_ == 0;
    }
    bool Drain()
    {
        WriteOut(pbase(), pptr());
        setp(block_.data(), block_.data() + block_.size());
        return error_ == 0;
    }

    std::vector<char> block_;
    int fd_ = -1;
    int error_ = 0;
};

OutputFile::OutputFile(const std::string& target)
    : target_(target),
      folder_(PrivateFolder::Make(ParentFolder(target))),
      buffer_(std::make_unique<Buffer>(folder_.Made() ? folder_.Path() + "/part" : std::string())),
      stream_(buffer_.get())
{
}

OutputFile::~OutputFile() = default;

bool OutputFile::Commit()
{
    stream_.flush();
    if (!buffer_->Finish()) return false;
    KillPoint();
    if (std::rename((folder_.Path() + "/part").c_str(), target_.c_str()) != 0) {
        buffer_->Fail(errno);
        return false;
    }
    SyncFolder(ParentFolder(target_));
    return true;
}

std::string OutputFile::Failure() const { return buffer_->Error() == 0 ? std::string() : std::strerror(buffer_->Error()); }

}  // namespace companionhost
