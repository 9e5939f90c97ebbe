// The open-file table and the record services of the emulated DOS: files of
// fixed-size records opened by Reset or Rewrite, read, written, sought and cut
// by record number, with the Turbo run time's result codes.
//
// Each open file keeps one window of its bytes in memory and writes it back
// only when the window moves elsewhere, when the file is cut or closed, and at
// power-off: the solver and the results writer go record by record through
// files of many thousands of small records.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/dos_critical.h"
#include "platform/dos_paths.h"
#include "platform/file_system.h"
#include "platform/pc.h"

namespace pc {

namespace {

constexpr size_t UserHandles = 16;        // what DOS left a program with FILES=20
constexpr int64_t WindowSize = 64 * 1024;

struct OpenFile {
    bool open = false;
    int fd = -1;
    bool readOnly = false;        // opened for reading only
    bool writeProtected = false;  // opened for reading and writing on a medium that refused writing
    std::string hostPath;
    std::string expandedPath;     // what the critical-error checks look at
    int64_t size = 0;             // bytes, counting those still in the window
    int64_t position = 0;         // bytes
    std::vector<uint8_t> window;  // WindowSize bytes from windowStart; zero past the end of the file
    int64_t windowStart = -1;     // -1: nothing loaded
    int64_t dirtyFrom = 0, dirtyTo = 0;  // part of the window not yet on the host
    int16_t deferredError = 0;    // a write-back forced by another open of the same file failed
    bool shared = false;          // another open handle names the same host file
};

// Written by the services below and by power on and off.
std::array<OpenFile, UserHandles> OpenFiles;

OpenFile* Entry(const DosFile& f, int16_t& code) {
    if (f.handle == -1) {
        code = IoNotOpen;
        return nullptr;
    }
    if (f.handle < 0 || static_cast<size_t>(f.handle) >= OpenFiles.size() || !OpenFiles[f.handle].open) {
        code = IoInvalidHandle;
        return nullptr;
    }
    code = IoOk;
    return &OpenFiles[f.handle];
}

int64_t HostSize(int fd) {
    struct stat info {};
    CountHostCall();
    return fstat(fd, &info) == 0 ? static_cast<int64_t>(info.st_size) : 0;
}

bool AnyWriteBit(int fd) {
    struct stat info {};
    CountHostCall();
    return fstat(fd, &info) != 0 || (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

// The test stand-in for a full disk: no byte at or past fileBytes of a file
// at or under path can be written.
struct DiskFull {
    std::string path;  // expanded; empty when the disk has room
    int64_t fileBytes = 0;
};

// Written by SetDiskFull, ClearDiskFull and power on and off.
DiskFull FullDisk;

int WriteAll(int fd, const uint8_t* bytes, int64_t count, int64_t at, const std::string& expandedPath) {
    if (AtOrUnder(expandedPath, FullDisk.path) && at + count > FullDisk.fileBytes) {
        // What fits goes down, as DOS fills the last cluster before it fails.
        const int64_t room = std::max<int64_t>(0, FullDisk.fileBytes - at);
        if (room > 0 && WriteAll(fd, bytes, room, at, std::string()) != 0) return EIO;
        return ENOSPC;
    }
    while (count > 0) {
        CountHostCall();
        const ssize_t done = pwrite(fd, bytes, static_cast<size_t>(count), at);
        if (done < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (done == 0) return ENOSPC;
        bytes += done;
        count -= done;
        at += done;
    }
    return 0;
}

int16_t Flush(OpenFile& file) {
    if (file.dirtyFrom >= file.dirtyTo) return IoOk;
    const int16_t code = WithCriticalRetry(
        file.expandedPath,
        [&file] {
            return WriteAll(file.fd, file.window.data() + (file.dirtyFrom - file.windowStart),
                            file.dirtyTo - file.dirtyFrom, file.dirtyFrom, file.expandedPath);
        },
        DosCodeForWriteError);
    file.dirtyFrom = file.dirtyTo = 0;
    if (code != IoOk) {
        // What did not reach the host is gone, as on a full disk; the file is
        // what the host holds.
        file.size = HostSize(file.fd);
        file.windowStart = -1;
    }
    return code;
}

int16_t LoadWindow(OpenFile& file, int64_t start) {
    const int16_t flushed = Flush(file);
    file.window.resize(static_cast<size_t>(WindowSize));
    file.windowStart = -1;
    const int64_t wanted = std::min(WindowSize, std::max<int64_t>(0, file.size - start));
    int64_t done = 0;
    while (done < wanted) {
        CountHostCall();
        const ssize_t got = pread(file.fd, file.window.data() + done, static_cast<size_t>(wanted - done), start + done);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return DosCodeForReadError(errno);
        if (got == 0) break;
        done += got;
    }
    std::fill(file.window.begin() + done, file.window.end(), uint8_t{0});
    file.windowStart = start;
    return flushed;
}

// Moves count bytes, through the window, from the file at byte at into
// `into`, or from `from` into the file there (one of the two is null).
int16_t Transfer(OpenFile& file, int64_t at, int64_t count, uint8_t* into, const uint8_t* from) {
    int16_t code = IoOk;
    while (count > 0) {
        if (file.windowStart < 0 || at < file.windowStart || at >= file.windowStart + WindowSize) {
            const int16_t loaded = LoadWindow(file, at - at % WindowSize);
            if (code == IoOk) code = loaded;
            if (file.windowStart < 0) return code;
        }
        const int64_t offset = at - file.windowStart;
        const int64_t part = std::min(count, WindowSize - offset);
        if (from != nullptr) {
            std::memcpy(file.window.data() + offset, from, static_cast<size_t>(part));
            from += part;
            if (file.dirtyFrom >= file.dirtyTo) {
                file.dirtyFrom = at;
                file.dirtyTo = at + part;
            } else {
                file.dirtyFrom = std::min(file.dirtyFrom, at);
                file.dirtyTo = std::max(file.dirtyTo, at + part);
            }
            file.size = std::max(file.size, at + part);
        } else {
            std::memcpy(into, file.window.data() + offset, static_cast<size_t>(part));
            into += part;
        }
        at += part;
        count -= part;
    }
    return code;
}

// A medium that refused writing when the file was opened is asked again, so
// that "retry" after the write protection is removed goes on writing.
int16_t MakeWritable(OpenFile& file) {
    if (file.readOnly) return IoAccessDenied;
    if (!file.writeProtected) return IoOk;
    return WithCriticalRetry(
        file.expandedPath,
        [&file] {
            CountHostCall();
            const int fd = open(file.hostPath.c_str(), O_RDWR | O_CLOEXEC);
            if (fd < 0) return errno;
            close(file.fd);
            file.fd = fd;
            file.writeProtected = false;
            return 0;
        },
        DosCodeForWriteError);
}

// Another handle on the same host file writes back what it holds and reads
// afresh later, so both see the same bytes.
void ShareWithOtherHandles(const std::string& hostPath, const OpenFile* self = nullptr) {
    for (OpenFile& other : OpenFiles) {
        if (!other.open || &other == self || other.hostPath != hostPath) continue;
        const int16_t code = Flush(other);
        if (other.deferredError == IoOk) other.deferredError = code;
        other.windowStart = -1;
    }
}

// Every handle on hostPath learns whether another one is open beside it.
void MarkSharing(const std::string& hostPath) {
    int handles = 0;
    for (const OpenFile& file : OpenFiles)
        if (file.open && file.hostPath == hostPath) ++handles;
    for (OpenFile& file : OpenFiles)
        if (file.open && file.hostPath == hostPath) file.shared = handles > 1;
}

// Before a handle shared with others reads, writes or cuts, the others'
// windows go back to the host, so it neither reads their old bytes nor
// later writes its own old bytes over theirs.
void TakeOverFromOthers(OpenFile& file) {
    if (file.shared) ShareWithOtherHandles(file.hostPath, &file);
}

// After it has changed the file's length, the others know the new one.
void TellOthersTheSize(const OpenFile& file) {
    if (!file.shared) return;
    for (OpenFile& other : OpenFiles)
        if (other.open && &other != &file && other.hostPath == file.hostPath) other.size = file.size;
}

int FreeSlot() {
    for (size_t i = 0; i < OpenFiles.size(); ++i)
        if (!OpenFiles[i].open) return static_cast<int>(i);
    return -1;
}

void CloseSlot(OpenFile& file) {
    if (file.fd >= 0) {
        CountHostCall();
        close(file.fd);
    }
    file = OpenFile{};
}

int16_t TakeSlot(DosFile& f, const std::string& name, uint16_t recordSize, const std::string& hostPath,
                 const std::string& expandedPath, int fd, bool readOnly, bool writeProtected) {
    const int slot = FreeSlot();
    OpenFile& file = OpenFiles[slot];
    file = OpenFile{};
    file.open = true;
    file.fd = fd;
    file.readOnly = readOnly;
    file.writeProtected = writeProtected;
    file.hostPath = hostPath;
    file.expandedPath = expandedPath;
    file.size = HostSize(fd);
    MarkSharing(hostPath);
    f.handle = slot;
    f.recordSize = recordSize;
    f.name = name;
    return IoOk;
}

bool HasSeparator(const std::string& name) {
    return std::any_of(name.begin(), name.end(), [](char c) { return IsPathSeparator(c); });
}

// Data files the programs open by bare name, or in the start-up directory,
// come from the installed data directory when the user has no copy of them.
HostName FindForReading(const std::string& name, const std::string& expanded, bool afresh) {
    const auto find = afresh ? FindHostNameAfresh : FindHostName;
    HostName found = find(name);
    if (found.lookup == Lookup::Found || DosPaths.dataDirectory.empty()) return found;
    if (HasSeparator(name) && !SameNameIgnoringCase(DirectoryPart(expanded), DosPaths.startDirectory))
        return found;
    HostName installed = find(DosPaths.dataDirectory + PathSeparator() + NamePart(expanded));
    return installed.lookup == Lookup::Found ? installed : found;
}

// A byte count of the open file, in whole records of f.
int16_t InRecords(const DosFile& f, int64_t OpenFile::*bytes, int32_t& records) {
    int16_t code = IoOk;
    const OpenFile* file = Entry(f, code);
    records = file == nullptr ? 0 : static_cast<int32_t>(file->*bytes / f.recordSize);
    return code;
}

// Reset and Rewrite first close a file still open on f, as the run time
// did, and refuse a record size of 0.
int16_t StartOpening(DosFile& f, uint16_t recordSize) {
    if (FileIsOpen(f)) FileClose(f);
    f.handle = -1;
    return recordSize == 0 ? IoInvalidAccessCode : IoOk;
}

// What the handle holds goes to the host; the result is that write's, or
// that of one another handle forced earlier, said once.
int16_t WriteBack(OpenFile& file) {
    int16_t code = Flush(file);
    if (code == IoOk) code = file.deferredError;
    file.deferredError = IoOk;
    return code;
}

}  // namespace

int16_t FileReset(DosFile& f, const std::string& name, uint16_t recordSize, bool readOnly) {
    if (const int16_t code = StartOpening(f, recordSize); code != IoOk) return code;
    const std::string expanded = ExpandPath(name);
    HostName found;
    int fd = -1;
    bool writeProtected = false;
    const int16_t code = WithCriticalRetry(
        expanded,
        [&] {
            // What the folders said may be out of date: a file gone from
            // under them is looked for once more on the host itself.
            for (const bool afresh : {false, true}) {
                found = readOnly ? FindForReading(name, expanded, afresh)
                                 : (afresh ? FindHostNameAfresh(name) : FindHostName(name));
                if (found.lookup != Lookup::Found) return found.lookup == Lookup::ParentMissing ? ENOTDIR : ENOENT;
                if (found.directory) return EISDIR;
                if (FreeSlot() < 0) return EMFILE;
                ShareWithOtherHandles(found.path);
                CountHostCall();
                fd = open(found.path.c_str(), (readOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC);
                if (fd >= 0 || errno != ENOENT) break;
            }
            if (fd < 0 && errno == EROFS) {
                // DOS opens a file for writing on a write-protected disk; the
                // protection only shows when something is written.
                CountHostCall();
                fd = open(found.path.c_str(), O_RDONLY | O_CLOEXEC);
                writeProtected = fd >= 0;
            }
            if (fd < 0) return errno;
            // DOS refuses to open a read-only file for writing, whoever runs
            // the program; the host lets an administrator write to it.
            if (!readOnly && !writeProtected && !AnyWriteBit(fd)) {
                CountHostCall();
                close(fd);
                fd = -1;
                return EACCES;
            }
            return 0;
        },
        DosCodeForPathError);
    if (code != IoOk) return code;
    return TakeSlot(f, name, recordSize, found.path, expanded, fd, readOnly, writeProtected);
}

int16_t FileRewrite(DosFile& f, const std::string& name, uint16_t recordSize) {
    if (const int16_t code = StartOpening(f, recordSize); code != IoOk) return code;
    const std::string expanded = ExpandPath(name);
    HostName found;
    int fd = -1;
    const int16_t code = WithCriticalRetry(
        expanded,
        [&] {
            for (const bool afresh : {false, true}) {
                found = afresh ? FindHostNameAfresh(name) : FindHostName(name);
                if (found.lookup == Lookup::ParentMissing) return ENOTDIR;
                if (found.lookup == Lookup::Found && found.directory) return EISDIR;
                // Checked before the host cuts the file: DOS never truncates
                // a read-only one.
                if (found.lookup == Lookup::Found && IsReadOnly(found.path)) return EACCES;
                if (FreeSlot() < 0) return EMFILE;
                ShareWithOtherHandles(found.path);
                CountHostCall();
                fd = open(found.path.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
                if (fd >= 0 || errno != ENOENT) break;
            }
            return fd < 0 ? errno : 0;
        },
        DosCodeForPathError);
    if (code != IoOk) return code;
    if (found.lookup == Lookup::Missing) NoteCreated(found.path, false);
    for (OpenFile& other : OpenFiles)
        if (other.open && other.hostPath == found.path) other.size = 0;
    return TakeSlot(f, name, recordSize, found.path, expanded, fd, false, false);
}

int16_t FileClose(DosFile& f) {
    int16_t code = IoOk;
    OpenFile* file = Entry(f, code);
    if (file == nullptr) return code;
    code = WriteBack(*file);
    const std::string hostPath = file->hostPath;
    CloseSlot(*file);
    MarkSharing(hostPath);
    f.handle = -1;
    return code;
}

bool FileIsOpen(const DosFile& f) {
    return f.handle >= 0 && static_cast<size_t>(f.handle) < OpenFiles.size() && OpenFiles[f.handle].open;
}

int16_t FileCommit(DosFile& f) {
    int16_t code = IoOk;
    OpenFile* file = Entry(f, code);
    return file == nullptr ? code : WriteBack(*file);
}

int16_t FileSeek(DosFile& f, int32_t record) {
    int16_t code = IoOk;
    OpenFile* file = Entry(f, code);
    if (file == nullptr) return code;
    // DOS takes the position as unsigned: one before the start lies far past
    // the end, where nothing can be read.
    if (record < 0) return IoDiskRead;
    file->position = static_cast<int64_t>(record) * f.recordSize;
    return IoOk;
}

int16_t FilePos(DosFile& f, int32_t& record) { return InRecords(f, &OpenFile::position, record); }

int16_t FileSize(DosFile& f, int32_t& records) { return InRecords(f, &OpenFile::size, records); }

int16_t FileTruncate(DosFile& f) {
    int16_t code = IoOk;
    OpenFile* file = Entry(f, code);
    if (file == nullptr) return code;
    code = MakeWritable(*file);
    if (code != IoOk) return code;
    TakeOverFromOthers(*file);
    code = Flush(*file);
    file->windowStart = -1;
    const int16_t cut = WithCriticalRetry(
        file->expandedPath,
        [file] {
            CountHostCall();
            return ftruncate(file->fd, static_cast<off_t>(file->position)) == 0 ? 0 : errno;
        },
        DosCodeForWriteError);
    file->size = HostSize(file->fd);
    TellOthersTheSize(*file);
    return code != IoOk ? code : cut;
}

int16_t FileRead(DosFile& f, void* buf, uint16_t records) {
    int16_t code = IoOk;
    OpenFile* file = Entry(f, code);
    if (file == nullptr) return code;
    TakeOverFromOthers(*file);
    const int64_t wanted = static_cast<int64_t>(records) * f.recordSize;
    const int64_t there = std::clamp<int64_t>(file->size - file->position, 0, wanted);
    code = Transfer(*file, file->position, there, static_cast<uint8_t*>(buf), nullptr);
    file->position += there - there % f.recordSize;
    if (code != IoOk) return code;
    return there < wanted ? IoDiskRead : IoOk;
}

int16_t FileWrite(DosFile& f, const void* buf, uint16_t records) {
    int16_t code = IoOk;
    OpenFile* file = Entry(f, code);
    if (file == nullptr) return code;
    code = MakeWritable(*file);
    if (code != IoOk) return code;
    TakeOverFromOthers(*file);
    const int64_t count = static_cast<int64_t>(records) * f.recordSize;
    code = Transfer(*file, file->position, count, nullptr, static_cast<const uint8_t*>(buf));
    file->position += count;
    TellOthersTheSize(*file);
    return code;
}

uint64_t HostFileSystemCalls() { return DosPaths.hostCalls; }

void SetDiskFull(const std::string& path, int64_t fileBytes) {
    FullDisk.path = ExpandPath(path);
    FullDisk.fileBytes = fileBytes;
}

void ClearDiskFull() { FullDisk = DiskFull{}; }

void FileSystemPowerOn(const MachineConfig& config) {
    for (OpenFile& file : OpenFiles) CloseSlot(file);
    ResetCriticalState();
    ClearDiskFull();
    // A file the host will not let grow (the process's file-size limit)
    // fails the write, as a full disk does on DOS; by default the host
    // would end the program with a signal instead.
    std::signal(SIGXFSZ, SIG_IGN);
    std::error_code error;
    const std::filesystem::path process = std::filesystem::current_path(error);
    // Relative start and data directories are the host's, taken from where
    // the machine was switched on.
    DosPaths = DosPathState{};
    DosPaths.currentDirectory = error ? std::string(1, PathSeparator()) : process.string();
    DosPaths.startDirectory = ExpandPath(config.startDirectory);
    if (!config.dataDirectory.empty()) DosPaths.dataDirectory = ExpandPath(config.dataDirectory);
    DosPaths.currentDirectory = DosPaths.startDirectory;
}

void FileSystemPowerOff() {
    for (OpenFile& file : OpenFiles) {
        if (!file.open) continue;
        Flush(file);
        CloseSlot(file);
    }
    DosPaths = DosPathState{};
    ResetCriticalState();
    ClearDiskFull();
}

}  // namespace pc
