#include "host/companion/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "host/companion/private_folder.h"

namespace companionhost {

FolderLock::FolderLock(const std::string& folder)
{
    // A private folder is one run's alone, which holds its lock already:
    // there are no turns to take in it.
    if (IsPrivateFolder(folder)) return;
    fd_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    while (flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
    }
}

FolderLock::~FolderLock()
{
    if (fd_ >= 0) close(fd_);
}

}  // namespace companionhost
