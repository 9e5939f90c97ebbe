// The results file. While an analysis runs, every record goes through an
// image of the whole file in memory: the back substitution writes records
// all over the file one or two at a time, and the image turns that into a
// few large writes when the file is closed. The bytes on disk are the same
// as record-by-record writing would leave.
#include "analysis/results_file.h"

#include <algorithm>
#include <climits>
#include <string>
#include <span>
#include <vector>

#include "common/program_globals.h"
#include "common/real6.h"
#include "common/record_fields.h"
#include "common/report.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "profiles/profiles.h"

pc::DosFile ResultsFile;
const GlobalReset ResultsFileReset{ResultsFile};

namespace {

constexpr int RealBytes = 6;
constexpr int32_t ZeroBlockBytes = 30000;    // the size of WorkArea, which the blocks were cut to
constexpr int TrailingRecordsPerElement = 10;

struct ResultsImage {
    std::string name;   // the file's, for the error reports
    bool active = false;
    bool failed = false;
    // Values too large for the file are said once: a solution that overflows
    // does so in record after record, and one box per value would keep the
    // user pressing Continue through the whole back substitution.
    bool overflowReported = false;
    std::vector<uint8_t> bytes;
    int32_t dirtyFirst = INT32_MAX;   // records changed since the file was pre-sized
    int32_t dirtyLast = -1;
};

ResultsImage Image;
const GlobalReset ImageReset{Image};

int ForcesPerEnd() { return Profile->ForcesPerEnd; }

bool Check(int16_t result)
{
    if (result == pc::IoOk) return true;
    Image.failed = true;
    ReportError(result, "", Image.name);
    return false;
}

void ValueTooLarge()
{
    Image.failed = true;
    if (Image.overflowReported) return;
    Image.overflowReported = true;
    ReportError(RealOverflow, "", Image.name);
}

}  // namespace

uint16_t ResultRecordSize() { return static_cast<uint16_t>(ForcesPerEnd() * RealBytes); }

int32_t DisplacementRecord(int node, int loadCase)
{
    return static_cast<int32_t>(node - 1) * JobHeader.LoadCaseCount + (loadCase - 1);
}

int32_t EndForceRecord(int element, int loadCase, int end)
{
    const int32_t lc = JobHeader.LoadCaseCount;
    return static_cast<int32_t>(JobHeader.NodeCount) * lc + 2 * ((element - 1) * lc + (loadCase - 1)) + (end - 1);
}

int32_t ReactionRecord(int supportRow, int loadCase)
{
    const int32_t lc = JobHeader.LoadCaseCount;
    return (static_cast<int32_t>(JobHeader.NodeCount) + 2 * JobHeader.ElementCount + supportRow - 1) * lc
           + (loadCase - 1);
}

void CreateResultsFile()
{
    Image = ResultsImage{};
    Image.name = JobPath + ".R1";
    const uint16_t size = ResultRecordSize();
    Check(pc::FileRewrite(ResultsFile, Image.name, size));

    // Counts below zero come only from a damaged header; they size nothing.
    auto count = [](int16_t value) { return std::max<int32_t>(value, 0); };
    const int32_t lc = count(JobHeader.LoadCaseCount);
    const int32_t e = count(JobHeader.ElementCount);
    const int32_t perBlock = ZeroBlockBytes / size + 1;
    const int32_t used = (2 * e + count(JobHeader.NodeCount) + count(JobHeader.SupportCount)) * lc;
    const int32_t blocks = (used + TrailingRecordsPerElement * e * lc) / perBlock + 1;
    const std::vector<uint8_t> zeros(static_cast<size_t>(perBlock) * size, 0);
    // A file that takes one block badly takes none: one report is enough.
    for (int32_t k = 0; k < blocks; ++k)
        if (!Check(pc::FileWrite(ResultsFile, zeros.data(), static_cast<uint16_t>(perBlock)))) break;

    Image.active = true;
    Image.bytes.assign(static_cast<size_t>(blocks) * perBlock * size, 0);
}

void WriteResultRecords(int32_t record, const double* values, int records)
{
    const int perRecord = ForcesPerEnd();
    const size_t size = ResultRecordSize();
    if (record < 0 || records < 1) {
        Check(pc::IoDiskWrite);
        return;
    }
    if (!Image.active) {
        std::vector<uint8_t> bytes(size * records);
        for (int k = 0; k < perRecord * records; ++k)
            if (!PutReal(bytes, RealBytes * k, values[k])) {
                ValueTooLarge();
                return;
            }
        if (Check(pc::FileSeek(ResultsFile, record)))
            Check(pc::FileWrite(ResultsFile, bytes.data(), static_cast<uint16_t>(records)));
        return;
    }
    const size_t end = (static_cast<size_t>(record) + records) * size;
    if (end > Image.bytes.size()) Image.bytes.resize(end, 0);   // a write past the end grows the file
    const std::span<uint8_t> at(Image.bytes.data() + static_cast<size_t>(record) * size, size * records);
    for (int k = 0; k < perRecord * records; ++k)
        if (!PutReal(at, RealBytes * k, values[k])) ValueTooLarge();
    Image.dirtyFirst = std::min(Image.dirtyFirst, record);
    Image.dirtyLast = std::max(Image.dirtyLast, record + records - 1);
}

int16_t ReadResultRecords(int32_t record, double* values, int records)
{
    const int perRecord = ForcesPerEnd();
    const size_t size = ResultRecordSize();
    std::vector<uint8_t> bytes(size * std::max(records, 0), 0);
    int16_t result = pc::IoOk;
    if (record < 0 || records < 1) {
        result = pc::IoDiskRead;
    } else if (Image.active) {
        const size_t from = static_cast<size_t>(record) * size;
        if (from + bytes.size() > Image.bytes.size())
            result = pc::IoDiskRead;
        else
            std::copy_n(Image.bytes.data() + from, bytes.size(), bytes.data());
    } else {
        result = pc::FileSeek(ResultsFile, record);
        if (result == pc::IoOk) result = pc::FileRead(ResultsFile, bytes.data(), static_cast<uint16_t>(records));
    }
    Check(result);
    for (int k = 0; k < perRecord * records; ++k) values[k] = GetReal(bytes, RealBytes * k);
    return result;
}

bool ResultsWriteFailed() { return Image.failed; }

void CloseResultsFile()
{
    if (Image.active && Image.dirtyLast >= Image.dirtyFirst) {
        const uint16_t size = ResultRecordSize();
        const int32_t chunk = UINT16_MAX / size;
        if (Check(pc::FileSeek(ResultsFile, Image.dirtyFirst))) {
            for (int32_t r = Image.dirtyFirst; r <= Image.dirtyLast; r += chunk) {
                const int32_t count = std::min(chunk, Image.dirtyLast - r + 1);
                if (!Check(pc::FileWrite(ResultsFile, Image.bytes.data() + static_cast<size_t>(r) * size,
                                         static_cast<uint16_t>(count))))
                    break;
            }
        }
    }
    // The close writes what DOS still holds, and may fail as any write: it
    // is told with the file's name.
    ResultsImage closed;
    closed.name = Image.name;
    closed.failed = Image.failed;
    Image = closed;
    Check(pc::FileClose(ResultsFile));
}

void AbandonResultsFile()
{
    if (!Image.active) return;
    Image = ResultsImage{};
    pc::FileClose(ResultsFile);
}
