#include "host/companion/private_folder.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <vector>

namespace companionhost {

namespace {

constexpr const char* Prefix = ".vardo-";
// A folder another run took in the instant between its making and its
// lock is another's; a new one is made in its place, a few times at most.
constexpr int Attempts = 8;

// The lock of the folder at path, held; -1 when the folder is gone, is not
// a plain folder, or another run holds it.
int LockFolder(const std::string& path)
{
    const int fd = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return -1;
    // Locked, and still the folder that bears the name: a run that settled
    // it may have taken it away while this one waited to open it.
    struct stat held {}, named {};
    if (flock(fd, LOCK_EX | LOCK_NB) != 0 || fstat(fd, &held) != 0 || lstat(path.c_str(), &named) != 0 ||
        held.st_ino != named.st_ino || held.st_dev != named.st_dev) {
        close(fd);
        return -1;
    }
    return fd;
}

bool OwnedByThisUser(int fd)
{
    struct stat folder {};
    return fstat(fd, &folder) == 0 && folder.st_uid == geteuid();
}

}  // namespace

PrivateFolder PrivateFolder::Make(const std::string& parent)
{
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        std::string pattern = (std::filesystem::path(parent) / (std::string(Prefix) + "XXXXXX")).string();
        if (mkdtemp(pattern.data()) == nullptr) return {};
        const int lock = LockFolder(pattern);
        if (lock >= 0) return PrivateFolder(pattern, lock);
    }
    return {};
}

PrivateFolder::PrivateFolder(PrivateFolder&& other) noexcept
    : path_(std::move(other.path_)), lock_(other.lock_), keep_(other.keep_)
{
    other.path_.clear();
    other.lock_ = -1;
}

PrivateFolder& PrivateFolder::operator=(PrivateFolder&& other) noexcept
{
    if (this != &other) {
        Release();
        path_ = std::move(other.path_);
        lock_ = other.lock_;
        keep_ = other.keep_;
        other.path_.clear();
        other.lock_ = -1;
    }
    return *this;
}

PrivateFolder::~PrivateFolder() { Release(); }

void PrivateFolder::Release()
{
    // Taken away while still locked, so that no other run settles it meanwhile.
    if (!keep_) RemoveFolder(path_);
    if (lock_ >= 0) close(lock_);
    path_.clear();
    lock_ = -1;
    keep_ = false;
}

void SettleAbandonedFolders(const std::string& parent, const std::function<void(PrivateFolder&)>& settle)
{
    std::vector<std::string> found;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec))
        if (IsPrivateFolder(it->path().string())) found.push_back(it->path().string());
    for (const std::string& path : found) {
        const int lock = LockFolder(path);
        if (lock < 0) continue;
        if (!OwnedByThisUser(lock)) {
            close(lock);
            continue;
        }
        PrivateFolder folder(path, lock);
        settle(folder);
    }
}

bool IsPrivateFolder(const std::string& path)
{
    return std::filesystem::path(path).filename().string().rfind(Prefix, 0) == 0;
}

void RemoveFolder(const std::string& path)
{
    if (path.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

}  // namespace companionhost
