#include "job/job_header.h"

#include "common/program_globals.h"
#include "common/record_fields.h"

JobHeaderRecord JobHeader;
const GlobalReset JobHeaderReset{JobHeader};

namespace {

constexpr size_t ViewCentreAt = 0;
constexpr size_t ViewScaleXAt = 18;
constexpr size_t ViewScaleYAt = 24;
constexpr size_t ModelSizeAt = 30;
constexpr size_t ViewStepAt = 36;
constexpr size_t ViewPanXAt = 42;
constexpr size_t ViewDistanceAt = 48;
constexpr size_t ViewPanYAt = 54;
constexpr size_t ViewAngleAt = 60;
constexpr size_t JobNameAt = 66;
constexpr size_t JobNumberAt = 97;
constexpr size_t TypeCodeAt = 108;
constexpr size_t LoadCaseCountAt = 110;
constexpr size_t NodeCountAt = 112;
constexpr size_t ElementCountAt = 114;
constexpr size_t PropertyCountAt = 116;
constexpr size_t SupportCountAt = 118;
constexpr size_t ElementLoadCountAt = 120;   // 29 counts, cases 2..30
constexpr size_t NodeLoadCountAt = 178;
constexpr size_t InputUnchangedAt = 236;
constexpr size_t ResultsValidAt = 237;
constexpr size_t PreparedByAt = 238;

constexpr size_t RealSize = 6;

size_t CountOffset(size_t first, int loadCase) { return first + 2 * static_cast<size_t>(loadCase - 2); }

}  // namespace

JobHeaderRecord NewJobHeader(int16_t typeCode)
{
    JobHeaderRecord header;
    header.TypeCode = typeCode;
    header.LoadCaseCount = 1;
    return header;
}

bool BuildJobHeaderRecord(const JobHeaderRecord& header, JobHeaderBytes& bytes)
{
    bytes.fill(0);
    bool realsFit = true;
    for (size_t i = 0; i < 3; ++i) realsFit &= PutReal(bytes, ViewCentreAt + RealSize * i, header.ViewCentre[i]);
    realsFit &= PutReal(bytes, ViewScaleXAt, header.ViewScaleX);
    realsFit &= PutReal(bytes, ViewScaleYAt, header.ViewScaleY);
    realsFit &= PutReal(bytes, ModelSizeAt, header.ModelSize);
    realsFit &= PutReal(bytes, ViewStepAt, header.ViewStep);
    realsFit &= PutReal(bytes, ViewPanXAt, header.ViewPanX);
    realsFit &= PutReal(bytes, ViewDistanceAt, header.ViewDistance);
    realsFit &= PutReal(bytes, ViewPanYAt, header.ViewPanY);
    realsFit &= PutReal(bytes, ViewAngleAt, header.ViewAngle);
    PutString(bytes, JobNameAt, JobNameLimit, header.JobName);
    PutString(bytes, JobNumberAt, JobNumberLimit, header.JobNumber);
    PutInt16(bytes, TypeCodeAt, header.TypeCode);
    PutInt16(bytes, LoadCaseCountAt, header.LoadCaseCount);
    PutInt16(bytes, NodeCountAt, header.NodeCount);
    PutInt16(bytes, ElementCountAt, header.ElementCount);
    PutInt16(bytes, PropertyCountAt, header.PropertyCount);
    PutInt16(bytes, SupportCountAt, header.SupportCount);
    for (int n = 2; n <= LoadCaseLimit; ++n) {
        PutInt16(bytes, CountOffset(ElementLoadCountAt, n), header.ElementLoadCount[static_cast<size_t>(n)]);
        PutInt16(bytes, CountOffset(NodeLoadCountAt, n), header.NodeLoadCount[static_cast<size_t>(n)]);
    }
    bytes[InputUnchangedAt] = header.InputUnchanged;
    bytes[ResultsValidAt] = header.ResultsValid;
    PutString(bytes, PreparedByAt, PreparedByLimit, header.PreparedBy);
    return realsFit;
}

void ParseJobHeaderRecord(const JobHeaderBytes& bytes, JobHeaderRecord& header)
{
    header = JobHeaderRecord{};
    for (size_t i = 0; i < 3; ++i) header.ViewCentre[i] = GetReal(bytes, ViewCentreAt + RealSize * i);
    header.ViewScaleX = GetReal(bytes, ViewScaleXAt);
    header.ViewScaleY = GetReal(bytes, ViewScaleYAt);
    header.ModelSize = GetReal(bytes, ModelSizeAt);
    header.ViewStep = GetReal(bytes, ViewStepAt);
    header.ViewPanX = GetReal(bytes, ViewPanXAt);
    header.ViewDistance = GetReal(bytes, ViewDistanceAt);
    header.ViewPanY = GetReal(bytes, ViewPanYAt);
    header.ViewAngle = GetReal(bytes, ViewAngleAt);
    header.JobName = GetString(bytes, JobNameAt, JobNameLimit);
    header.JobNumber = GetString(bytes, JobNumberAt, JobNumberLimit);
    header.TypeCode = GetInt16(bytes, TypeCodeAt);
    header.LoadCaseCount = GetInt16(bytes, LoadCaseCountAt);
    header.NodeCount = GetInt16(bytes, NodeCountAt);
    header.ElementCount = GetInt16(bytes, ElementCountAt);
    header.PropertyCount = GetInt16(bytes, PropertyCountAt);
    header.SupportCount = GetInt16(bytes, SupportCountAt);
    for (int n = 2; n <= LoadCaseLimit; ++n) {
        header.ElementLoadCount[static_cast<size_t>(n)] = GetInt16(bytes, CountOffset(ElementLoadCountAt, n));
        header.NodeLoadCount[static_cast<size_t>(n)] = GetInt16(bytes, CountOffset(NodeLoadCountAt, n));
    }
    header.InputUnchanged = bytes[InputUnchangedAt];
    header.ResultsValid = bytes[ResultsValidAt];
    header.PreparedBy = GetString(bytes, PreparedByAt, PreparedByLimit);
}
