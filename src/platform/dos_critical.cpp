// Interrupt 24h as the emulated DOS raises it: the installed handler, the
// failures that reach it, and the test stand-in for an empty drive.
#include "platform/dos_critical.h"

#include <cerrno>

#include "platform/dos_paths.h"
#include "platform/file_system.h"
#include "platform/pc.h"

namespace pc {

namespace {

constexpr uint8_t CriticalWriteProtected = 0;
constexpr uint8_t CriticalDriveNotReady = 2;
constexpr uint8_t AnswerIgnore = 0;
constexpr uint8_t AnswerRetry = 1;
constexpr uint8_t AnswerAbort = 2;

struct CriticalState {
    CriticalHandler handler = nullptr;  // DOS's own until the program hooks the vector
    std::string notReadyPath;           // expanded; empty when every drive is ready
    uint8_t notReadyDrive = 0;
};

// Written by SetCriticalHandler, SetDriveNotReady and FileSystemPowerOn.
CriticalState Critical;

}  // namespace

CriticalHandler GetCriticalHandler() { return Critical.handler; }

void SetCriticalHandler(CriticalHandler handler) { Critical.handler = handler; }

void ResetCriticalState() { Critical = CriticalState{}; }

// Without a handler the answer is ignore, so WithCriticalRetry gives up at once instead of
// looping. An answer other than retry or abort also counts as ignore.
uint8_t RaiseCriticalError(const CriticalError& error) {
    if (Critical.handler == nullptr) return AnswerIgnore;
    const uint8_t answer = Critical.handler(error);
    // Abort does not return: the exception passes through WithCriticalRetry and the file service
    // that called it.
    if (answer == AnswerAbort) throw ProgramEnd{CriticalAbortExitCode};
    return answer == AnswerRetry ? AnswerRetry : AnswerIgnore;
}

void SetDriveNotReady(const std::string& path, uint8_t drive) {
    Critical.notReadyPath = ExpandPath(path);
    Critical.notReadyDrive = drive;
}

// The drive number may stay, since only the path decides whether a drive is not ready.
void ClearDriveNotReady() { Critical.notReadyPath.clear(); }

// The operation may run many times, so it must be able to start again from the beginning after a
// failure.
int16_t WithCriticalRetry(const std::string& expandedPath, const std::function<int()>& operation,
                          int16_t (*toDos)(int)) {
    for (;;) {
        CriticalError error;
        // Tested again on each pass, so a handler that calls ClearDriveNotReady and answers retry
        // lets the operation run. Until then the host is not touched.
        if (AtOrUnder(expandedPath, Critical.notReadyPath)) {
            error.drive = Critical.notReadyDrive;
            error.code = CriticalDriveNotReady;
        } else {
            const int result = operation();
            if (result == 0) return IoOk;
            // Only EROFS reaches the handler; any other errno is translated at once, without a
            // retry.
            if (result != EROFS) return toDos(result);
            error.drive = HostDrive;
            error.code = CriticalWriteProtected;
        }
        // An ignored error gives 152 for a drive not ready and 150 for write protection.
        if (RaiseCriticalError(error) != AnswerRetry) return static_cast<int16_t>(IoCriticalError + error.code);
    }
}

// Expects a real failure: 0 would fall to the default and read as access denied, as EACCES, EEXIST
// and EISDIR do.
int16_t DosCodeForPathError(int errnoValue) {
    switch (errnoValue) {
        case ENOENT: return IoFileNotFound;
        case ENOTDIR:
        case ENAMETOOLONG: return IoPathNotFound;
        case EMFILE:
        case ENFILE: return IoTooManyFiles;
        case EXDEV: return IoNotSameDevice;
        case EBUSY: return IoCannotRemoveCurrentDir;
        case ENOSPC:
        case EDQUOT: return IoDiskWrite;
        default: return IoAccessDenied;
    }
}

int16_t DosCodeForReadError(int) { return IoDiskRead; }

int16_t DosCodeForWriteError(int) { return IoDiskWrite; }

}  // namespace pc
