// The programs' rules for the name of a job: the base name every file of
// its set shares, and the patterns that name no one job.
#pragma once

#include <string>

// The base name of a job file set: the name without the extension of its
// last component ("BEAM.G3" -> "BEAM"; a dotted directory stays whole).
std::string JobBaseName(const std::string& name);
// True when the last component of name has "*" or "?" in it: a pattern of
// many files, which names no one job.
bool HasWildcard(const std::string& name);
// True when the last component of name is empty (the name ends in a
// separator) or has nothing before its extension: no job's files can be
// named from it; DOS refused such names.
bool NamesNoJob(const std::string& name);
