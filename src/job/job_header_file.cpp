#include "job/job_header_file.h"

#include <cstdint>
#include <string>

#include "common/error_codes.h"
#include "common/report.h"
#include "job/capacity_limits.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/job_names.h"
#include "platform/pc.h"
#include "profiles/profiles.h"

void StartNewJob() {
    JobHeader = NewJobHeader(Profile->TypeCode);
    // A pattern is no file name; this host would take it as one and make a
    // job that every search of the directory matches.
    const std::string name = JobPath + ".G1";
    if (HasWildcard(JobPath) || pc::FileRewrite(JobFiles.Header, name, JobHeaderSize) != pc::IoOk) {
        ReportError(InvalidFilename, "", name);
        JobPath.clear();
        return;
    }
    WriteJobHeader();
}

namespace {

// The first count of the header outside what the job format holds, as the
// error box's detail names it; empty when every count fits. Nodes, elements
// and load cases have their capacities; no table has fewer than no rows.
std::string CountOutsideTheFormat(const JobHeaderRecord& header) {
    const auto outside = [](const char* name, int16_t count, int first, int last) {
        if (count >= first && count <= last) return std::string();
        return std::string(name) + " = " + std::to_string(count);
    };
    for (const std::string& found : {outside("Load cases", header.LoadCaseCount, 1, LoadCaseLimit),
                                     outside("Nodes", header.NodeCount, 0, NodeLimit()),
                                     outside("Elements", header.ElementCount, 0, ElementLimit),
                                     outside("Properties", header.PropertyCount, 0, INT16_MAX),
                                     outside("Supports", header.SupportCount, 0, INT16_MAX)})
        if (!found.empty()) return found;
    for (int lc = 2; lc <= LoadCaseLimit; ++lc) {
        const std::string number = std::to_string(lc);
        const auto index = static_cast<size_t>(lc);
        std::string found = outside(("Elem loads " + number).c_str(), header.ElementLoadCount[index], 0, INT16_MAX);
        if (found.empty()) found = outside(("Node loads " + number).c_str(), header.NodeLoadCount[index], 0, INT16_MAX);
        if (!found.empty()) return found;
    }
    return std::string();
}

}  // namespace

void LoadJobHeader() {
    // A header that cannot be read is no job of this type: the previous
    // job's counts must not be taken for this one's.
    JobHeader = JobHeaderRecord{};
    ReadJobHeader();
    if (JobHeader.TypeCode == Profile->TypeCode) {
        // A count the format cannot hold would have every table and loop
        // of the program run past its end; such a header opens no job.
        const std::string count = CountOutsideTheFormat(JobHeader);
        if (count.empty()) return;
        pc::FileClose(JobFiles.Header);
        JobPath.clear();
        ReportError(DataError, count, JobFiles.Header.name);
        JobHeader = JobHeaderRecord{};
        return;
    }
    pc::FileClose(JobFiles.Header);
    JobPath.clear();
    ReportError(WrongElementType, "", JobFiles.Header.name);
    JobHeader.JobName.clear();
    JobHeader.JobNumber.clear();
}
