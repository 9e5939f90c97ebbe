// A job's file set replaced by a new one as one step that a kill cannot
// cut in half. The new set is built whole in a private folder beside the
// job; a journal in that folder names the job and the step reached. The
// old header goes out first (from that instant the programs see no job,
// never half of one), the old tables after it, the new tables in, the new
// header last. A run killed anywhere leaves the old set or the new one
// whole, in place or in the folder, and the next run that finds the folder
// abandoned reads its journal and finishes the replacement, or puts the
// old set back when the new one is not whole, saying which.
#pragma once

#include <string>

#include "host/companion/private_folder.h"

// The journal's first word in folder: the new set of the job whose base
// path is base is being built there, under the job's own name. False when
// the journal cannot be written.
bool BeginJobReplacement(const companionhost::PrivateFolder& folder, const std::string& base);

// The new set, now complete in folder, put in the job's place. Returns the
// exit code; a failure is told on the companion's error stream, the old
// set put back or, when not even that can be done, both kept in the folder
// for the next run.
int CompleteJobReplacement(companionhost::PrivateFolder& folder, const std::string& base);

// Every private folder in parent left by a run that was killed: a job
// replacement in it finished or undone, and the folder taken away.
void SettleKilledRuns(const std::string& parent);
// One such folder, its lock held.
void SettleKilledRun(companionhost::PrivateFolder& folder);
