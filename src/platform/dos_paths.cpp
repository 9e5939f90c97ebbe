/*
 * Makes a program's file name absolute and finds how it is really spelled on the host, walking
 * from the root one component at a time. Expansion is pure text work; the walk then looks each
 * component up in a folder listing kept in the shared DosPaths state, reading the folder from the
 * host when it is not yet listed or the listing gives no exact match. After changing the host, a
 * service has to report the entry made or removed, or the listings drift from the disk. The
 * current directory must be set before a relative name is expanded.
 */
#include "platform/dos_paths.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/pc.h"

namespace pc {

DosPathState DosPaths;

namespace {

constexpr char Separator = '/';

// Folds only ASCII a to z, so 'j' (106) gives 'J' (74); the unsigned type leaves bytes above 127,
// such as those of UTF-8 names, unchanged.
uint8_t FoldCase(char c) {
    const auto b = static_cast<uint8_t>(c);
    return (b >= 'a' && b <= 'z') ? static_cast<uint8_t>(b - 32) : b;
}

// Empty parts are dropped: "//a/b/" gives "a" and "b", and the root alone gives no parts.
std::vector<std::string> SplitComponents(const std::string& path) {
    std::vector<std::string> parts;
    std::string part;
    for (const char c : path) {
        if (IsPathSeparator(c)) {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string Join(const std::string& directory, const std::string& name) {
    // The root already ends in a separator. Adding another would give "//a", which as a key of the
    // folder map differs from "/a".
    if (!directory.empty() && IsPathSeparator(directory.back())) return directory + name;
    return directory + Separator + name;
}

std::string Folded(const std::string& name) {
    std::string folded(name);
    for (char& c : folded) c = static_cast<char>(FoldCase(c));
    return folded;
}

// The folder at hostPath read from the host, or null when it cannot be read
// (not there, not a folder, or one the user may pass through but not list).
const HostFolder* ReadFolder(const std::string& hostPath) {
    // Dropped before the read, so that a failed read leaves no stale listing. Pointers into the
    // old listing are invalid from here on.
    DosPaths.folders.erase(hostPath);
    CountHostCall();
    std::error_code error;
    std::filesystem::directory_iterator it(std::filesystem::path(hostPath), error);
    if (error) return nullptr;
    HostFolder folder;
    for (const auto& entry : it) {
        std::error_code ignored;
        // A link is followed, as opening it would; one that leads nowhere is
        // no entry at all.
        if (entry.is_symlink(ignored)) {
            CountHostCall();
            if (!entry.exists(ignored)) continue;
        }
        const std::string name = entry.path().filename().string();
        folder.entries[name] = entry.is_directory(ignored);
        const std::string folded = Folded(name);
        // emplace keeps a value already there, so the next line settles ties whatever order the
        // host lists names in: "Job" and "JOB" both fold to "JOB", and "JOB" wins as the lower in
        // byte order.
        auto [place, added] = folder.byFolded.emplace(folded, name);
        if (!added && name < place->second) place->second = name;
    }
    // Map nodes stay where they are when other folders are added, so the pointer holds until this
    // folder itself is erased.
    return &(DosPaths.folders[hostPath] = std::move(folder));
}

const HostFolder* KnownFolder(const std::string& hostPath) {
    const auto known = DosPaths.folders.find(hostPath);
    return known != DosPaths.folders.end() ? &known->second : ReadFolder(hostPath);
}

// The entry of folder for wanted: the exact name, else the first in byte
// order that differs only in case, so the choice is the same every time.
const std::pair<const std::string, bool>* Entry(const HostFolder& folder, const std::string& wanted) {
    if (const auto exact = folder.entries.find(wanted); exact != folder.entries.end()) return &*exact;
    const auto other = folder.byFolded.find(Folded(wanted));
    if (other == folder.byFolded.end()) return nullptr;
    const auto entry = folder.entries.find(other->second);
    return entry != folder.entries.end() ? &*entry : nullptr;
}

// name and directory mean something only when exists is true.
struct Found {
    bool exists = false;
    std::string name;
    bool directory = false;
};

// wanted in the host folder `directory`; a folder that cannot be listed is
// asked for the exact name alone.
Found FindInFolder(const std::string& directory, const std::string& wanted, bool afresh) {
    const HostFolder* folder = afresh ? ReadFolder(directory) : KnownFolder(directory);
    const std::pair<const std::string, bool>* entry = folder != nullptr ? Entry(*folder, wanted) : nullptr;
    // A name missing from what was learnt, or found only in another case,
    // may since have been made on the host: the folder is read again.
    if ((entry == nullptr || entry->first != wanted) && folder != nullptr && !afresh) {
        // Reading again destroys the listing that folder and entry pointed into, so both are set
        // anew before use.
        folder = ReadFolder(directory);
        entry = folder != nullptr ? Entry(*folder, wanted) : nullptr;
    }
    if (entry != nullptr) return Found{true, entry->first, entry->second};
    // The listing was readable and lacks the name, so it is missing without another host call.
    if (folder != nullptr) return Found{};
    CountHostCall();
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(Join(directory, wanted), error);
    if (error || !std::filesystem::exists(status)) return Found{};
    return Found{true, wanted, std::filesystem::is_directory(status)};
}

HostName Look(const std::string& name, bool afresh) {
    const std::vector<std::string> parts = SplitComponents(ExpandPath(name));
    // With no components the loop is skipped, and the root is returned as a found directory.
    std::string current(1, Separator);
    bool directory = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const Found found = FindInFolder(current, parts[i], afresh);
        std::string candidate = Join(current, found.exists ? found.name : parts[i]);
        if (!found.exists && last) return HostName{candidate, Lookup::Missing};
        // Also taken when a component before the last is a file: with "/a" a file, "/a/b/c" gives
        // ParentMissing. The remaining parts are appended as given, so the path is still complete.
        if (!found.exists || (!last && !found.directory)) {
            for (size_t k = i + 1; k < parts.size(); ++k) candidate = Join(candidate, parts[k]);
            return HostName{candidate, Lookup::ParentMissing};
        }
        current = candidate;
        directory = found.directory;
    }
    return HostName{current, Lookup::Found, directory};
}

// Strictly beneath and case-sensitive; the separator test keeps "/a/bc" from counting as under
// "/a/b".
bool Under(const std::string& path, const std::string& folder) {
    return path.size() > folder.size() && path.compare(0, folder.size(), folder) == 0 &&
           IsPathSeparator(path[folder.size()]);
}

bool MatchFrom(const std::string& p, size_t i, const std::string& n, size_t j) {
    while (i < p.size()) {
        if (p[i] == '*') {
            while (i < p.size() && p[i] == '*') ++i;
            if (i == p.size()) return true;
            // k runs up to n.size() inclusive, so the star may take nothing or all that is left.
            // For "*.TXT" against "A.TXT", k = 0 fails on 'A' and k = 1 matches.
            for (size_t k = j; k <= n.size(); ++k)
                if (MatchFrom(p, i, n, k)) return true;
            return false;
        }
        // "?" needs a character to take, so "A?" does not match "A".
        if (j == n.size()) return false;
        if (p[i] != '?' && FoldCase(p[i]) != FoldCase(n[j])) return false;
        ++i;
        ++j;
    }
    return j == n.size();
}

}  // namespace

char PathSeparator() { return Separator; }

bool IsPathSeparator(char c) { return c == Separator; }

bool SameNameIgnoringCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (FoldCase(a[i]) != FoldCase(b[i])) return false;
    return true;
}

bool AtOrUnder(const std::string& expandedPath, const std::string& root) {
    if (root.empty() || expandedPath.size() < root.size()) return false;
    if (!SameNameIgnoringCase(expandedPath.substr(0, root.size()), root)) return false;
    // Root "/data" covers "/DATA/x" but not "/database"; a root that ends in a separator, such as
    // "/", needs no further one after it.
    return expandedPath.size() == root.size() || IsPathSeparator(expandedPath[root.size()]) ||
           IsPathSeparator(root.back());
}

std::string ExpandPath(const std::string& name) {
    std::string start;
    // An empty name therefore expands to the current directory.
    if (name.empty() || !IsPathSeparator(name.front())) start = DosPaths.currentDirectory;
    std::vector<std::string> parts;
    for (const std::string& part : SplitComponents(start + Separator + name)) {
        if (part == ".") continue;
        if (part == "..") {
            // ".." at the root stays there. From "/a/b", "../x" gives "/a/x"; this is textual, so
            // ".." after a link drops the link's name rather than going to its target's parent.
            if (!parts.empty()) parts.pop_back();
            continue;
        }
        parts.push_back(part);
    }
    std::string path;
    for (const std::string& part : parts) path += Separator + part;
    return path.empty() ? std::string(1, Separator) : path;
}

std::string FExpand(const std::string& name) { return ExpandPath(name); }

HostName FindHostName(const std::string& name) { return Look(name, false); }

HostName FindHostNameAfresh(const std::string& name) { return Look(name, true); }

void NoteCreated(const std::string& hostPath, bool directory) {
    const auto known = DosPaths.folders.find(DirectoryPart(hostPath));
    // A folder not yet read stays unlisted, since a listing holding just this name would pass for
    // the whole folder.
    if (known == DosPaths.folders.end()) return;
    const std::string name = NamePart(hostPath);
    HostFolder& folder = known->second;
    folder.entries[name] = directory;
    auto [place, added] = folder.byFolded.emplace(Folded(name), name);
    if (!added && name < place->second) place->second = name;
}

void NoteRemoved(const std::string& hostPath) {
    // Listings beneath the path go too, or a new directory of the same name would appear to hold
    // the old one's entries.
    for (auto it = DosPaths.folders.begin(); it != DosPaths.folders.end();) {
        if (it->first == hostPath || Under(it->first, hostPath)) it = DosPaths.folders.erase(it);
        else ++it;
    }
    // The case-blind choice may fall on another entry now: the folder is
    // read again when next asked.
    DosPaths.folders.erase(DirectoryPart(hostPath));
}

bool IsReadOnly(const std::string& hostPath) {
    using std::filesystem::perms;
    CountHostCall();
    std::error_code error;
    const perms bits = std::filesystem::status(std::filesystem::path(hostPath), error).permissions();
    if (error) return false;
    if ((bits & (perms::owner_write | perms::group_write | perms::others_write)) == perms::none) return true;
    CountHostCall();
    // Catches what the bits alone miss, such as a file of mode 0644 owned by another user.
    return access(hostPath.c_str(), W_OK) != 0;
}

bool WildcardMatch(const std::string& pattern, const std::string& name) {
    if (MatchFrom(pattern, 0, name, 0)) return true;
    // DOS treats a missing extension as an empty one, so "JOB1.*" and "*.*"
    // also find a plain "JOB1".
    if (pattern.size() >= 2 && pattern.compare(pattern.size() - 2, 2, ".*") == 0 &&
        name.find('.') == std::string::npos)
        return MatchFrom(pattern.substr(0, pattern.size() - 2), 0, name, 0);
    return false;
}

// "/a/b" gives "/a", "/a" gives "/", and a name without a separator gives an empty string.
std::string DirectoryPart(const std::string& path) {
    for (size_t i = path.size(); i > 0; --i)
        if (IsPathSeparator(path[i - 1])) return i == 1 ? path.substr(0, 1) : path.substr(0, i - 1);
    return std::string();
}

// A path ending in a separator gives an empty name.
std::string NamePart(const std::string& path) {
    for (size_t i = path.size(); i > 0; --i)
        if (IsPathSeparator(path[i - 1])) return path.substr(i);
    return path;
}

}  // namespace pc
