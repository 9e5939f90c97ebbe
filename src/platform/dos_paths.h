// How the emulated DOS turns the names a program gives into host paths: the
// machine's own current directory, expansion against it, and names found on
// the host whatever the case of each component. Private to platform/.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

struct DosPathState {
    std::string currentDirectory;  // absolute host path; no trailing separator except the root
    std::string startDirectory;    // the current directory at power-on, same form
    std::string dataDirectory;     // installed data files; empty when none
    uint64_t hostCalls = 0;        // calls made to the host's file system since power-on
};

// Written by FileSystemPowerOn and ChDir; hostCalls by every service that
// asks the host.
extern DosPathState DosPaths;

// The name made absolute against the current directory, with "." and ".."
// folded and repeated separators merged; no look-up on the host.
std::string ExpandPath(const std::string& name);

enum class Lookup { Found, Missing, ParentMissing };

struct HostName {
    std::string path;  // Found: the existing entry; Missing: where a new one goes
    Lookup lookup = Lookup::Missing;
};

// Finds name on the host: each component matches an entry exactly or else
// one that differs only in case. When only the last component is missing,
// path is the found directory joined with that component as given.
HostName FindHostName(const std::string& name);

// DOS-style match of one name component: "*" any run, "?" one character,
// no regard to case; "X.*" also matches X without any dot.
bool WildcardMatch(const std::string& pattern, const std::string& name);

// One more call to the host's file system.
inline void CountHostCall() { ++DosPaths.hostCalls; }

bool SameNameIgnoringCase(const std::string& a, const std::string& b);

// The parts of an absolute or relative path either side of its last separator.
std::string DirectoryPart(const std::string& path);
std::string NamePart(const std::string& path);

}  // namespace pc
