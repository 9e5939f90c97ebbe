// The header file of the job JobPath names: a new job's created, an existing
// one's loaded, and another structure type's job refused.
#pragma once

// Both expect JobPath to be the base path of the job and leave .G1 open
// for reading and writing; they empty JobPath when they refuse.
// A new header of the running type, written to a new .G1.
void StartNewJob();
// JobHeader from the open .G1 (JobFiles.Header).
void LoadJobHeader();
