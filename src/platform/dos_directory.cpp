// The directory services of the emulated DOS: erase and rename, directory
// search with wildcards, and making, removing, changing and reading the
// current directory, which belongs to the machine, not to the host process.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <system_error>

#include "platform/dos_critical.h"
#include "platform/dos_paths.h"
#include "platform/pc.h"

namespace pc {

namespace {

constexpr uint8_t LastDrive = 25;  // Z:

int ErrnoOf(const std::error_code& error) { return error ? error.value() : 0; }

// Case-blind order, with the exact bytes deciding between names that differ
// only in case, so a listing never depends on how the host orders a directory.
bool ListingOrder(const std::string& a, const std::string& b) {
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        const auto x = static_cast<uint8_t>(a[i] >= 'a' && a[i] <= 'z' ? a[i] - 32 : a[i]);
        const auto y = static_cast<uint8_t>(b[i] >= 'a' && b[i] <= 'z' ? b[i] - 32 : b[i]);
        if (x != y) return x < y;
    }
    if (a.size() != b.size()) return a.size() < b.size();
    return a < b;
}

// The DOS attributes the host entry stands for.
bool EntryAttributes(const std::string& directory, const std::string& name, uint8_t& attr, int32_t& size) {
    const std::filesystem::path path = std::filesystem::path(directory) / name;
    CountHostCall();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(path, error);
    if (error || !std::filesystem::exists(status)) return false;
    attr = 0;
    size = 0;
    if (std::filesystem::is_directory(status)) {
        attr |= AttrDirectory;
    } else {
        attr |= AttrArchive;
        const auto bytes = std::filesystem::file_size(path, error);
        size = error ? 0 : static_cast<int32_t>(std::min<std::uintmax_t>(bytes, INT32_MAX));
    }
    if (!name.empty() && name.front() == '.') attr |= AttrHidden;
    if (IsReadOnly(path.string())) attr |= AttrReadOnly;
    return true;
}

// The errno a name that was not found stands for: a missing file or a
// missing directory on the way to it.
int MissingError(const HostName& found) {
    return found.lookup == Lookup::ParentMissing ? ENOTDIR : ENOENT;
}

}  // namespace

int16_t FileErase(const std::string& name) {
    return WithCriticalRetry(
        ExpandPath(name),
        [&name] {
            int result = 0;
            for (const bool afresh : {false, true}) {
                const HostName found = afresh ? FindHostNameAfresh(name) : FindHostName(name);
                if (found.lookup != Lookup::Found) return MissingError(found);
                // DOS refuses to erase a read-only file; the host would not ask.
                if (found.directory || IsReadOnly(found.path)) return EACCES;
                CountHostCall();
                result = unlink(found.path.c_str()) == 0 ? 0 : errno;
                if (result == 0) NoteRemoved(found.path);
                if (result != ENOENT) break;
            }
            return result;
        },
        DosCodeForPathError);
}

int16_t FileRename(const std::string& oldName, const std::string& newName) {
    return WithCriticalRetry(
        ExpandPath(oldName),
        [&] {
            const HostName source = FindHostName(oldName);
            if (source.lookup != Lookup::Found) return MissingError(source);
            const HostName target = FindHostName(newName);
            if (target.lookup == Lookup::ParentMissing) return ENOTDIR;
            // A name that only changes case finds the source itself: that is a
            // rename, not a clash; the entry takes the name as the program gives it.
            std::string destination = target.path;
            if (target.lookup == Lookup::Found) {
                if (target.path != source.path) return EEXIST;
                destination = DirectoryPart(target.path) + PathSeparator() + NamePart(ExpandPath(newName));
            }
            std::error_code error;
            CountHostCall();
            std::filesystem::rename(source.path, destination, error);
            if (error) return ErrnoOf(error);
            NoteRemoved(source.path);
            NoteCreated(destination, source.directory);
            return 0;
        },
        DosCodeForPathError);
}

int16_t FindFirst(const std::string& pattern, uint8_t attr, SearchRec& s) {
    s = SearchRec{};
    const std::string expanded = ExpandPath(pattern);
    const bool endsInSeparator = !pattern.empty() && IsPathSeparator(pattern.back());
    const std::string mask = endsInSeparator ? std::string() : NamePart(expanded);
    std::vector<std::string> matches;
    std::string directory;
    const int16_t code = WithCriticalRetry(
        expanded,
        [&] {
            matches.clear();
            const HostName found = FindHostName(endsInSeparator ? expanded : DirectoryPart(expanded));
            if (found.lookup != Lookup::Found || !found.directory) return ENOTDIR;
            directory = found.path;
            CountHostCall();
            std::error_code error;
            std::filesystem::directory_iterator it(std::filesystem::path(directory), error);
            if (error) return error.value();
            for (const auto& entry : it) {
                const std::string name = entry.path().filename().string();
                uint8_t entryAttr = 0;
                int32_t size = 0;
                if (!WildcardMatch(mask, name) || !EntryAttributes(directory, name, entryAttr, size)) continue;
                const uint8_t special = entryAttr & (AttrHidden | AttrSystem | AttrDirectory);
                if ((special & ~attr) == 0) matches.push_back(name);
            }
            return 0;
        },
        DosCodeForPathError);
    if (code != IoOk) return code;

    std::sort(matches.begin(), matches.end(), ListingOrder);
    // Kept last-first, so each FindNext takes the back.
    s.pending.assign(matches.rbegin(), matches.rend());
    s.directory = directory;
    return FindNext(s);
}

int16_t FindNext(SearchRec& s) {
    while (!s.pending.empty()) {
        const std::string name = s.pending.back();
        s.pending.pop_back();
        // An entry erased since the search began is passed over.
        if (EntryAttributes(s.directory, name, s.attr, s.size)) {
            s.name = name;
            return IoOk;
        }
    }
    return IoNoMoreFiles;
}

int16_t MkDir(const std::string& path) {
    return WithCriticalRetry(
        ExpandPath(path),
        [&path] {
            const HostName found = FindHostName(path);
            if (found.lookup == Lookup::ParentMissing) return ENOTDIR;
            if (found.lookup == Lookup::Found) return EEXIST;
            std::error_code error;
            CountHostCall();
            std::filesystem::create_directory(found.path, error);
            if (error) return ErrnoOf(error);
            NoteCreated(found.path, true);
            return 0;
        },
        DosCodeForPathError);
}

int16_t RmDir(const std::string& path) {
    return WithCriticalRetry(
        ExpandPath(path),
        [&path] {
            const HostName found = FindHostName(path);
            if (found.lookup != Lookup::Found || !found.directory) return ENOTDIR;
            if (SameNameIgnoringCase(found.path, DosPaths.currentDirectory)) return EBUSY;
            CountHostCall();
            if (rmdir(found.path.c_str()) != 0) return errno;
            NoteRemoved(found.path);
            return 0;
        },
        DosCodeForPathError);
}

int16_t ChDir(const std::string& path) {
    if (path.empty()) return IoPathNotFound;
    return WithCriticalRetry(
        ExpandPath(path),
        [&path] {
            const HostName found = FindHostName(path);
            if (found.lookup != Lookup::Found || !found.directory) return ENOTDIR;
            DosPaths.currentDirectory = found.path;
            return 0;
        },
        DosCodeForPathError);
}

int16_t GetDir(uint8_t drive, std::string& path) {
    // The host's file system is the only drive, whichever letter is asked.
    if (drive > LastDrive + 1) {
        path.clear();
        return IoInvalidDrive;
    }
    path = DosPaths.currentDirectory;
    return IoOk;
}

}  // namespace pc
