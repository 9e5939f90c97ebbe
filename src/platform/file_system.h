// The DOS file and directory services' side of the machine, as the host and
// the other platform services see it.
#pragma once

#include <cstdint>
#include <string>

#include "platform/host.h"
#include "platform/pc.h"

namespace pc {

// Called by PowerOn and PowerOff: the current directory, the open-file table,
// the data directory and the critical-error handler start and end with the
// machine. PowerOff writes out and closes every file still open.
void FileSystemPowerOn(const MachineConfig& config);
void FileSystemPowerOff();

// How many calls the DOS services have made to the host's file system since
// power-on (opens, reads, writes, status and directory reads).
uint64_t HostFileSystemCalls();

// Reports a critical error to the installed handler, as DOS raises
// interrupt 24h, and returns its answer: 1 retry, 0 ignore (also when no
// handler is installed, or when it answers fail). An abort ends the program
// here by throwing ProgramEnd{CriticalAbortExitCode}, as DOS would end it.
// The printer sink calls it with {characterDevice = true, code = 9} when
// it cannot be written.
uint8_t RaiseCriticalError(const CriticalError& error);

// Exit status of a program ended by "abort" in the critical-error box (DOS
// reports such an end as termination type 2).
constexpr int CriticalAbortExitCode = 2;

// The drive letter the host's file system stands for in the critical box.
constexpr uint8_t HostDrive = 2;  // C:

// Test hook: from now on every file or directory operation on path, or on
// anything under it, fails as "drive not ready" (critical code 2) on drive,
// until ClearDriveNotReady. Stands in for an empty floppy drive.
void SetDriveNotReady(const std::string& path, uint8_t drive);
void ClearDriveNotReady();

// Test hook: from now on a write to a file at or under path that reaches
// byte fileBytes or beyond fails as on a full disk (the bytes before it are
// written), until ClearDiskFull or power-off.
void SetDiskFull(const std::string& path, int64_t fileBytes);
void ClearDiskFull();

}  // namespace pc
