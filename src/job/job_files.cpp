#include "job/job_files.h"

#include "common/program_globals.h"
#include "common/real6.h"
#include "common/report.h"
#include "job/capacity_limits.h"
#include "job/job_header.h"

std::string JobPath;
const GlobalReset JobPathReset{JobPath};
int16_t CurrentLoadCase = FirstUserLoadCase;
const GlobalReset CurrentLoadCaseReset{CurrentLoadCase, FirstUserLoadCase};
int16_t LoadKindShown = ElementLoadTable;
const GlobalReset LoadKindShownReset{LoadKindShown, ElementLoadTable};
JobFileSet JobFiles;
const GlobalReset JobFilesReset{JobFiles};

namespace {

// A file variable for the kind, or none for a kind outside 0..5.
pc::DosFile* TableFile(int kind)
{
    if (kind < 0 || kind >= TableKindCount) return nullptr;
    return &JobFiles.Table[static_cast<size_t>(kind)];
}

// An I/O call on a kind that does not exist, as the run time says of a
// file variable never assigned.
constexpr int16_t NoSuchFile = pc::IoNotAssigned;

// The file variable of kind, if its records fit a row buffer.
pc::DosFile* RowFile(int kind, int16_t& code)
{
    pc::DosFile* file = TableFile(kind);
    code = file == nullptr || file->recordSize > sizeof(TableRecord::bytes) ? NoSuchFile : int16_t{pc::IoOk};
    return code == pc::IoOk ? file : nullptr;
}

}  // namespace

std::string TableFileName(int kind, int16_t loadCase)
{
    switch (kind) {
        case CoordinateTable: return JobPath + ".G2";
        case ElementTable: return JobPath + ".G3";
        case PropertyTable: return JobPath + ".G4";
        case SupportTable: return JobPath + ".G5";
        case ElementLoadTable: return JobPath + ".M" + std::to_string(loadCase);
        case NodeLoadTable: return JobPath + ".N" + std::to_string(loadCase);
        default: return {};
    }
}

void OpenTableFile(int kind, const std::string& name)
{
    pc::DosFile* file = TableFile(kind);
    if (file == nullptr) {
        ReportError(NoSuchFile, "");
        return;
    }
    // Reopening a variable that is still open would lose its handle.
    if (pc::FileIsOpen(*file)) pc::FileClose(*file);
    const int16_t opened = pc::FileReset(*file, name, TableRecordSize(kind), JobFiles.ReadOnly);
    if (opened == pc::IoOk) return;
    if (JobFiles.ReadOnly) {
        ReportError(opened, "", name);
        return;
    }
    ReportError(pc::FileRewrite(*file, name, TableRecordSize(kind)), "", name);
}

void OpenTableFiles()
{
    if (JobPath.empty()) return;
    if (pc::FileIsOpen(JobFiles.Header)) pc::FileClose(JobFiles.Header);
    const std::string header = JobPath + ".G1";
    ReportError(pc::FileReset(JobFiles.Header, header, JobHeaderSize, JobFiles.ReadOnly), "", header);
    for (int kind = CoordinateTable; kind <= SupportTable; ++kind) OpenTableFile(kind, TableFileName(kind, 0));
}

void CloseTableFile(int kind)
{
    pc::DosFile* file = TableFile(kind);
    if (file == nullptr) {
        ReportError(NoSuchFile, "");
        return;
    }
    const std::string name = file->name;
    ReportError(pc::FileClose(*file), "", name);
}

void CloseJob()
{
    if (JobPath.empty()) return;
    if (!JobFiles.ReadOnly) WriteJobHeader();
    pc::FileClose(JobFiles.Header);
    for (int kind = CoordinateTable; kind <= SupportTable; ++kind) pc::FileClose(*TableFile(kind));
}

int16_t ReadTableRecord(int kind, int32_t record, TableRecord& row)
{
    int16_t code = pc::IoOk;
    pc::DosFile* file = RowFile(kind, code);
    if (code == pc::IoOk) code = pc::FileSeek(*file, record);
    if (code == pc::IoOk) code = pc::FileRead(*file, row.bytes.data(), 1);
    ReportError(code, "", file != nullptr ? file->name : std::string());
    return code;
}

int16_t WriteTableRecord(int kind, int32_t record, const TableRecord& row)
{
    int16_t code = pc::IoOk;
    pc::DosFile* file = RowFile(kind, code);
    if (code == pc::IoOk) code = pc::FileSeek(*file, record);
    if (code == pc::IoOk) code = pc::FileWrite(*file, row.bytes.data(), 1);
    // Every accepted cell is on the disk when the call returns, so that a
    // program killed in the middle of typing loses none of it.
    if (code == pc::IoOk) code = pc::FileCommit(*file);
    ReportError(code, "", file != nullptr ? file->name : std::string());
    return code;
}

int16_t ReadJobHeader()
{
    JobHeaderBytes bytes{};
    int16_t code = pc::FileSeek(JobFiles.Header, 0);
    if (code == pc::IoOk) code = pc::FileRead(JobFiles.Header, bytes.data(), 1);
    ReportError(code, "", JobFiles.Header.name);
    // A header that could not be read whole would put nonsense counts in
    // charge of every table; the one in memory stays.
    if (code == pc::IoOk) ParseJobHeaderRecord(bytes, JobHeader);
    return code;
}

int16_t WriteJobHeader()
{
    JobHeaderBytes bytes{};
    // A view real beyond the file's range is stored as 0 and said so, as
    // the run time's floating-point overflow would have been.
    if (!BuildJobHeaderRecord(JobHeader, bytes)) ReportError(RealOverflow, "", JobFiles.Header.name);
    int16_t code = pc::FileSeek(JobFiles.Header, 0);
    if (code == pc::IoOk) code = pc::FileWrite(JobFiles.Header, bytes.data(), 1);
    if (code == pc::IoOk) code = pc::FileCommit(JobFiles.Header);
    ReportError(code, "", JobFiles.Header.name);
    return code;
}

void KeepJobHeader()
{
    if (pc::FileIsOpen(JobFiles.Header)) WriteJobHeader();
}

void ResetJobState()
{
    ResetProgramGlobal(JobPath);
    ResetProgramGlobal(JobHeader);
    ResetProgramGlobal(CurrentLoadCase);
    ResetProgramGlobal(LoadKindShown);
    ResetProgramGlobal(JobFiles);
}
