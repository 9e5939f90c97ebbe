// The lock of a folder whose job files a run is moving: runs that replace
// or settle jobs in the same folder take turns, so that two imports of one
// job at once put one job in place after the other, never a mix of both.
#pragma once

#include <string>

namespace companionhost {

class FolderLock {
public:
    // Waits for the lock; without one (a folder that cannot be opened) the
    // run goes on unlocked, as it would on a file system without locks. In
    // a private folder there is nothing to wait for.
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_ = -1;
};

}  // namespace companionhost
