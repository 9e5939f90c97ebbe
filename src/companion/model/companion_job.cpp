#include "companion/model/companion_job.h"

#include <array>

#include "common/error_codes.h"
#include "common/report.h"
#include "companion/model/companion_reports.h"
#include "companion/model/job_replacement.h"
#include "host/companion/companion_host.h"
#include "job/capacity_limits.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/job_header_file.h"
#include "job/job_names.h"
#include "platform/pc.h"

namespace {

constexpr std::array<const StructureTypeProfile*, 5> Profiles{&Rigid3dProfile, &Grid2dProfile, &Rigid2dProfile,
                                                             &Pin3dProfile, &Pin2dProfile};

}  // namespace

std::string CompanionJobPath(const std::string& argument)
{
    if (argument.empty() || HasWildcard(argument)) return {};
    return JobBaseName(companionhost::AbsoluteHostPath(argument));
}

const StructureTypeProfile* ProfileOfTypeCode(int16_t typeCode)
{
    for (const StructureTypeProfile* profile : Profiles)
        if (profile->TypeCode == typeCode) return profile;
    return nullptr;
}

int OpenCompanionJob(bool readOnly)
{
    SettleKilledRuns(companionhost::ParentFolder(JobPath));
    JobFiles.ReadOnly = readOnly;
    const std::string header = JobPath + ".G1";
    ReportError(pc::FileReset(JobFiles.Header, header, JobHeaderSize, readOnly), "", header);
    JobHeader = JobHeaderRecord{};
    ReadJobHeader();
    const StructureTypeProfile* profile = ProfileOfTypeCode(JobHeader.TypeCode);
    if (profile == nullptr) {
        pc::FileClose(JobFiles.Header);
        JobPath.clear();
        *CompanionReports.Out << "vardo: " << header << ": " << ReportText({WrongElementType, "", header})
                              << ": no structure type has code " << JobHeader.TypeCode << "\n";
        return ExitFileError;
    }
    UseProfile(*profile);
    // The programs' own opening of the header, which refuses counts the job
    // format cannot hold.
    LoadJobHeader();
    if (JobPath.empty()) {
        for (const ErrorReport& report : CompanionReports.Errors)
            *CompanionReports.Out << "vardo: " << header << ": " << ReportText(report) << "\n";
        CompanionReports.Errors.clear();
        return ExitDataErrors;
    }
    for (int kind = CoordinateTable; kind <= SupportTable; ++kind) OpenTableFile(kind, TableFileName(kind, 0));
    return ExitClean;
}

std::vector<std::string> JobSetFileNames(const std::string& base)
{
    std::vector<std::string> names;
    for (const char* extension : {".G1", ".G2", ".G3", ".G4", ".G5", ".R1"}) names.push_back(base + extension);
    for (int n = 2; n <= LoadCaseLimit; ++n) {
        names.push_back(base + ".M" + std::to_string(n));
        names.push_back(base + ".N" + std::to_string(n));
    }
    return names;
}
