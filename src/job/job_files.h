// The files of the open job: the header file .G1, the four table files
// .G2 to .G5 and the two load-case files of the case being worked on, one
// file variable per table kind. Every failure goes to ReportError with the
// DOS or run-time code, and the operation goes on with what it has.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "job/table_record.h"
#include "platform/pc.h"
#include "profiles/profiles.h"

// Drive, directory and base name of the open job, no extension; empty when
// no job is open. Written by the file manager and OpenJob.
extern std::string JobPath;

// The load case being edited or processed and the load table the load-case
// editor shows (4 or 5); written by OpenJob, the load-case editor and the
// data check.
extern int16_t CurrentLoadCase;
extern int16_t LoadKindShown;

struct JobFileSet {
    pc::DosFile Header;                             // .G1, one 259-byte record
    std::array<pc::DosFile, TableKindCount> Table;  // by TableKind
    // Set by the companion for a job it only reads: every file is opened
    // for reading only, none is created, and CloseJob writes nothing, so a
    // job on a read-only medium or with read-only files can be read.
    bool ReadOnly = false;
};

// Opened and closed only through the routines below.
extern JobFileSet JobFiles;

// JobPath + ".G2" .. ".G5" for kinds 0..3, JobPath + ".M" n or ".N" n for
// kinds 4 and 5 of load case n.
std::string TableFileName(int kind, int16_t loadCase);

// Opens the file of kind under name with the kind's record size, creating
// it empty when it cannot be opened; a failure to create is reported. A job
// opened read-only reports the failure to open instead.
void OpenTableFile(int kind, const std::string& name);
// With a job open: .G1 for reading and writing, then the four table files.
void OpenTableFiles();
// Closes the file of kind, reporting a failure (the load-case files).
void CloseTableFile(int kind);
// With a job open: JobHeader to record 0 of .G1, then .G1 to .G5 closed
// (errors of the closing are ignored).
void CloseJob();

// Record number record of the file of kind, reported on failure; the row
// keeps whatever the read delivered. Both return the I/O code.
int16_t ReadTableRecord(int kind, int32_t record, TableRecord& row);
int16_t WriteTableRecord(int kind, int32_t record, const TableRecord& row);

// JobHeader from record 0 of the open .G1, and back; failures reported.
int16_t ReadJobHeader();
int16_t WriteJobHeader();
// WriteJobHeader while the job's files are open: the editors keep the header
// on the disk in step with the rows they write, so that a program killed in
// the middle of typing leaves a job that opens with every row.
void KeepJobHeader();

// Every job global to its power-on value: no job, no file open.
void ResetJobState();
