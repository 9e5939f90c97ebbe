/*
 * Forces a file's bytes or a folder's entries to disk through a read-only descriptor and fsync; a
 * failed open or fsync gives false.
 */
#include "host/companion/file_sync.h"

#include <fcntl.h>
#include <unistd.h>

namespace companionhost {

namespace {

bool Sync(const std::string& path, int flags)
{
    const int fd = open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return false;
    const bool synced = fsync(fd) == 0;
    close(fd);
    return synced;
}

}  // namespace

bool SyncFile(const std::string& path) { return Sync(path, O_RDONLY); }

bool SyncFolder(const std::string& path) { return Sync(path, O_RDONLY | O_DIRECTORY); }

}  // namespace companionhost
