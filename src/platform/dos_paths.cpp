#include "platform/dos_paths.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/pc.h"

namespace pc {

DosPathState DosPaths;

namespace {

constexpr char Separator = '/';

uint8_t FoldCase(char c) {
    const auto b = static_cast<uint8_t>(c);
    return (b >= 'a' && b <= 'z') ? static_cast<uint8_t>(b - 32) : b;
}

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
    if (!directory.empty() && IsPathSeparator(directory.back())) return directory + name;
    return directory + Separator + name;
}

bool Exists(const std::string& path) {
    CountHostCall();
    std::error_code ignored;
    return std::filesystem::exists(std::filesystem::path(path), ignored);
}

bool IsDirectory(const std::string& path) {
    CountHostCall();
    std::error_code ignored;
    return std::filesystem::is_directory(std::filesystem::path(path), ignored);
}

// The entry of directory whose name differs from wanted only in case; of
// several, the first in byte order, so the choice is the same every time.
std::string FindIgnoringCase(const std::string& directory, const std::string& wanted) {
    std::string best;
    CountHostCall();
    std::error_code error;
    std::filesystem::directory_iterator it(std::filesystem::path(directory), error);
    if (error) return best;
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        if (SameNameIgnoringCase(name, wanted) && (best.empty() || name < best)) best = name;
    }
    return best;
}

bool MatchFrom(const std::string& p, size_t i, const std::string& n, size_t j) {
    while (i < p.size()) {
        if (p[i] == '*') {
            while (i < p.size() && p[i] == '*') ++i;
            if (i == p.size()) return true;
            for (size_t k = j; k <= n.size(); ++k)
                if (MatchFrom(p, i, n, k)) return true;
            return false;
        }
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

std::string ExpandPath(const std::string& name) {
    std::string start;
    if (name.empty() || !IsPathSeparator(name.front())) start = DosPaths.currentDirectory;
    std::vector<std::string> parts;
    for (const std::string& part : SplitComponents(start + Separator + name)) {
        if (part == ".") continue;
        if (part == "..") {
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

HostName FindHostName(const std::string& name) {
    const std::vector<std::string> parts = SplitComponents(ExpandPath(name));
    std::string current(1, Separator);
    for (size_t i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        std::string candidate = Join(current, parts[i]);
        if (!Exists(candidate)) {
            const std::string other = FindIgnoringCase(current, parts[i]);
            if (!other.empty()) candidate = Join(current, other);
        }
        if (!Exists(candidate)) {
            if (last) return HostName{candidate, Lookup::Missing};
            for (size_t k = i + 1; k < parts.size(); ++k) candidate = Join(candidate, parts[k]);
            return HostName{candidate, Lookup::ParentMissing};
        }
        if (!last && !IsDirectory(candidate)) {
            for (size_t k = i + 1; k < parts.size(); ++k) candidate = Join(candidate, parts[k]);
            return HostName{candidate, Lookup::ParentMissing};
        }
        current = candidate;
    }
    return HostName{current, Lookup::Found};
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

std::string DirectoryPart(const std::string& path) {
    for (size_t i = path.size(); i > 0; --i)
        if (IsPathSeparator(path[i - 1])) return i == 1 ? path.substr(0, 1) : path.substr(0, i - 1);
    return std::string();
}

std::string NamePart(const std::string& path) {
    for (size_t i = path.size(); i > 0; --i)
        if (IsPathSeparator(path[i - 1])) return path.substr(i);
    return path;
}

}  // namespace pc
