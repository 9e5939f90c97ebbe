// What the command-line companion needs from the machine it runs on: the
// emulated PC powered on with no screen and no keyboard, in a folder of its
// own so that runs side by side never meet in their scratch files, and the
// few host files and streams that are not job files.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "host/companion/private_folder.h"

namespace companionhost {

// Powers the machine on with no adapter and no mouse, its current
// directory a new private folder in the host's folder for temporary files
// (where the solver's scratch files go), hands the private folders that
// killed runs left there to settleAbandoned, runs body and powers off
// again; the folder goes with everything in it. Returns body's code, or
// the code of a pc::ProgramEnd it ends with; 4 when no private folder can
// be made. A file grown past the process's file-size limit fails to be
// written, as on a full disk, instead of ending the run.
int RunWithoutScreen(const std::function<void(PrivateFolder&)>& settleAbandoned, const std::function<int()>& body);

// The directory part of a host path ("." when it has none).
std::string ParentFolder(const std::string& path);

bool StandardErrorIsTerminal();

// The largest resident memory of this process so far, in bytes.
int64_t PeakMemoryBytes();
// Starts the largest resident memory again from what the process holds
// now (Linux keeps the high-water mark until told), so that each of
// several runs in one process has a peak of its own; false where the
// system cannot.
bool ResetPeakMemory();
// The memory freed so far given back to the system, where the allocator
// would keep it for allocations of the same small sizes: after a large
// structure of many small pieces is let go before larger ones are made.
void ReturnFreedMemory();

// The threads of the BLAS under the sparse solver, where it is OpenBLAS
// and the user has not set OPENBLAS_NUM_THREADS: half the processors, at
// most 8 (of those this process may run on). All of them at once run many
// times slower on a shared machine than a few. Processes that share the
// machine (the MPI processes of one run) share that half among them.
// OpenMP's threads, unless the user set OMP_DYNAMIC, are dynamic for the
// calling thread: no more than the processors free.
void LimitBlasThreads(int sharingProcesses = 1);
// The user has set OPENBLAS_NUM_THREADS to every processor there is.
bool BlasSetToEveryProcessor();

// The whole of a host file; false when it cannot be read.
bool ReadHostFile(const std::string& path, std::string& text);

}  // namespace companionhost

namespace companionhost {

// path made absolute against the process's current directory (the
// machine's own current directory is the private folder).
std::string AbsoluteHostPath(const std::string& path);

}  // namespace companionhost

namespace companionhost {

// The processors this process may run on (fewer than the machine's under
// taskset or a container's limit).
int UsableProcessors();

}  // namespace companionhost
