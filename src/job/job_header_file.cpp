#include "job/job_header_file.h"

#include <string>

#include "common/error_codes.h"
#include "common/report.h"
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

void LoadJobHeader() {
    // A header that cannot be read is no job of this type: the previous
    // job's counts must not be taken for this one's.
    JobHeader = JobHeaderRecord{};
    ReadJobHeader();
    if (JobHeader.TypeCode == Profile->TypeCode) return;
    pc::FileClose(JobFiles.Header);
    JobPath.clear();
    ReportError(WrongElementType, "", JobFiles.Header.name);
    JobHeader.JobName.clear();
    JobHeader.JobNumber.clear();
}
