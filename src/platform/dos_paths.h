// How the emulated DOS turns the names a program gives into host paths: the
// machine's own current directory, expansion against it, and names found on
// the host whatever the case of each component. Private to platform/.
#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace pc {

// What a lookup has learnt of one host folder: its entries, and for each
// name in upper case the entry a case-blind look-up picks.
struct HostFolder {
    std::map<std::string, bool> entries;         // name -> is a directory
    std::map<std::string, std::string> byFolded;  // name in upper case -> first such entry in byte order
};

struct DosPathState {
    std::string currentDirectory;  // absolute host path; no trailing separator except the root
    std::string startDirectory;    // the current directory at power-on, same form
    std::string dataDirectory;     // installed data files; empty when none
    uint64_t hostCalls = 0;        // calls made to the host's file system since power-on
    // Host folders by host path, as lookups found them and the services since
    // changed them; a name not found there is looked for on the host again.
    std::map<std::string, HostFolder> folders;
};

// Written by FileSystemPowerOn and ChDir; hostCalls by every service that
// asks the host; folders by FindHostName and the Note functions below.
extern DosPathState DosPaths;

// The name made absolute against the current directory, with "." and ".."
// folded and repeated separators merged; no look-up on the host.
std::string ExpandPath(const std::string& name);

enum class Lookup { Found, Missing, ParentMissing };

struct HostName {
    std::string path;  // Found: the existing entry; Missing: where a new one goes
    Lookup lookup = Lookup::Missing;
    bool directory = false;  // Found: the entry is a directory
};

// Finds name on the host: each component matches an entry exactly or else
// one that differs only in case. When only the last component is missing,
// path is the found directory joined with that component as given. Folders
// already read are not read again; a component missing from one is looked
// for on the host once more, in case something else made it.
HostName FindHostName(const std::string& name);

// Finds name with every folder on its way read afresh from the host: for a
// service whose host call found the entry gone that the folders said was there.
HostName FindHostNameAfresh(const std::string& name);

// What the services themselves change on the host, so that the folders read
// before stay true: an entry made at hostPath, and one removed from there
// (a removed or renamed directory takes what was learnt beneath it along).
void NoteCreated(const std::string& hostPath, bool directory);
void NoteRemoved(const std::string& hostPath);

// DOS's read-only attribute of the entry at hostPath: a file nobody may write
// to, judged by its permission bits as well as by the host's say, so that it
// holds even for a user the host lets write anything.
bool IsReadOnly(const std::string& hostPath);

// DOS-style match of one name component: "*" any run, "?" one character,
// no regard to case; "X.*" also matches X without any dot.
bool WildcardMatch(const std::string& pattern, const std::string& name);

// One more call to the host's file system.
inline void CountHostCall() { ++DosPaths.hostCalls; }

bool SameNameIgnoringCase(const std::string& a, const std::string& b);

// Whether the expanded path is root or lies under it, without regard to case;
// never for an empty root.
bool AtOrUnder(const std::string& expandedPath, const std::string& root);

// The parts of an absolute or relative path either side of its last separator.
std::string DirectoryPart(const std::string& path);
std::string NamePart(const std::string& path);

}  // namespace pc
