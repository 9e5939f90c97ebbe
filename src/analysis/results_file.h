// The results file JobPath + ".R1": records of ForcesPerEnd reals, node
// displacements, member end forces and support reactions by record number.
#pragma once

#include <cstdint>

#include "platform/pc.h"

// Created by AnalyseJob; opened again for reading by the results subsystem.
extern pc::DosFile ResultsFile;

// Bytes per record: ForcesPerEnd 6-byte reals.
uint16_t ResultRecordSize();

// Record numbers (from 0) for the counts of the job header. node, element,
// support row and load case count from 1; end is 1 or 2.
int32_t DisplacementRecord(int node, int loadCase);
int32_t EndForceRecord(int element, int loadCase, int end);
int32_t ReactionRecord(int supportRow, int loadCase);

// Creates the file anew and fills it with the zero blocks the results
// subsystem relies on; I/O results go to ReportError.
void CreateResultsFile();

// records consecutive records from record, ForcesPerEnd values each; I/O
// results go to ReportError. Between CreateResultsFile and CloseResultsFile
// they work on the file's image in memory, otherwise on ResultsFile as the
// caller has opened it. A read returns its I/O result, so that a reader of
// a damaged file can stop at the first failure.
void WriteResultRecords(int32_t record, const double* values, int records);
int16_t ReadResultRecords(int32_t record, double* values, int records);

// Writes what the analysis left in memory and closes the file; I/O results
// go to ReportError.
void CloseResultsFile();
// Closes the file without writing, when an analysis is left half done.
void AbandonResultsFile();
// Whether any read or write of the results file failed since it was created:
// such a file cannot be trusted as the results of the job.
bool ResultsWriteFailed();
