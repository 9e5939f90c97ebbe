// The file services' road to the critical-error handler. Private to platform/.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace pc {

// Runs a host operation that returns 0 or an errno value. A failure DOS met
// as a critical error (a read-only medium, a drive not ready for path) goes
// to the handler first: retry runs the operation again, ignore gives the
// run time's code for that critical error (150 + code). A plain failure gives
// toDos(errno).
int16_t WithCriticalRetry(const std::string& expandedPath, const std::function<int()>& operation,
                          int16_t (*toDos)(int));

// Host failures in DOS's terms: for opening, creating and directory work
// (ENOENT 2, ENOTDIR 3, EMFILE 4, EBUSY 16, EXDEV 17, any other 5), for
// reading (100) and for writing (101).
int16_t DosCodeForPathError(int errnoValue);
int16_t DosCodeForReadError(int errnoValue);
int16_t DosCodeForWriteError(int errnoValue);

// No handler and every drive ready, as at power-on.
void ResetCriticalState();

}  // namespace pc
