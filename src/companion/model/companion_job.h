// The job a command works on, named as the programs name jobs: a path with
// or without its extension, the structure type read from its header.
#pragma once

#include <string>
#include <vector>

#include "profiles/profiles.h"

// The job's base path, absolute: the argument without the extension of its
// last component. Empty for a pattern, which names no one job.
std::string CompanionJobPath(const std::string& argument);

// The profile whose TypeCode the header has; nullptr for none of the five.
const StructureTypeProfile* ProfileOfTypeCode(int16_t typeCode);

// Opens the job JobPath names, an import killed in its folder finished or
// undone first: its header read, its profile in use and its four table
// files open, for reading only when readOnly. A failure is told
// on the companion's error stream; the code to exit with is returned
// (ExitClean when the job is open).
int OpenCompanionJob(bool readOnly);

// The names of every file a job set of base path can have: .G1 to .G5, .M n
// and .N n for n = 2..30, and .R1.
std::vector<std::string> JobSetFileNames(const std::string& base);
