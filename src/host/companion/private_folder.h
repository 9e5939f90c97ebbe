// Folders of one run's own, beside the files its work is about: a job's
// new file set before it goes into place, a file being written before it
// replaces the old one, the solver's scratch files. A run that is killed
// cannot take its folder away, so every such folder carries a lock that the
// living run holds (an flock, which the kernel lets go however the run
// ends, and which, unlike a process number, no later process can come to
// hold by chance): a folder whose lock is free belongs to no one.
#pragma once

#include <functional>
#include <string>

namespace companionhost {

class PrivateFolder {
public:
    PrivateFolder() = default;
    // A new empty folder .vardo-XXXXXX inside parent, locked; one that is
    // not Made() when none can be made there.
    static PrivateFolder Make(const std::string& parent);

    PrivateFolder(PrivateFolder&& other) noexcept;
    PrivateFolder& operator=(PrivateFolder&& other) noexcept;
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;
    // Takes the folder away with everything in it, unless kept.
    ~PrivateFolder();

    bool Made() const { return !path_.empty(); }
    const std::string& Path() const { return path_; }
    // Leaves the folder as it is for the next run to settle; the lock goes.
    void Keep() { keep_ = true; }

private:
    friend void SettleAbandonedFolders(const std::string&, const std::function<void(PrivateFolder&)>&);
    PrivateFolder(std::string path, int lock) : path_(std::move(path)), lock_(lock) {}
    void Release();

    std::string path_;
    int lock_ = -1;
    bool keep_ = false;
};

// Every private folder in parent whose run has ended (its lock free, and
// made by this user), handed to settle with its lock now held by this run;
// each is taken away after settle unless settle keeps it. Folders of runs
// still going are left alone.
void SettleAbandonedFolders(const std::string& parent, const std::function<void(PrivateFolder&)>& settle);

// Whether the folder at path is one of these, by its name.
bool IsPrivateFolder(const std::string& path);

// Takes a folder and everything in it away; nothing when path is empty.
void RemoveFolder(const std::string& path);

}  // namespace companionhost
