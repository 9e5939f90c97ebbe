#include "companion/model/import_job.h"

#include <filesystem>

#include "common/error_codes.h"
#include "common/number_range.h"
#include "common/report.h"
#include "companion/model/companion_job.h"
#include "companion/model/companion_reports.h"
#include "companion/model/job_replacement.h"
#include "host/companion/companion_host.h"
#include "host/companion/kill_point.h"
#include "job/axis_points.h"
#include "job/job_files.h"
#include "job/table_record.h"
#include "job/view_fit.h"
#include "platform/pc.h"

TableRecord RecordOf(const std::vector<std::string>& cells)
{
    TableRecord row;
    for (size_t c = 0; c < cells.size(); ++c) SetCellText(row, static_cast<int>(c) + 1, cells[c]);
    return row;
}

namespace {

// The drawing window of the EGA screen (640 x 350, 8 x 8 character cells):
// right of the 16-column side panel, below the three title rows, above the
// last text row; and its pixel aspect.
constexpr FitWindow EgaDrawingWindow{16 * 8, 3 * 8, 8 * 79 - 2, 8 * 42 - 2, 1.3};

// Record 0 blank, as the editor leaves it, then the rows; a table never
// typed into stays an empty file.
void WriteTable(int kind, const CellRows& rows)
{
    if (rows.empty()) return;
    WriteTableRecord(kind, 0, TableRecord{});
    for (size_t r = 0; r < rows.size(); ++r) WriteTableRecord(kind, static_cast<int32_t>(r + 1), RecordOf(rows[r]));
}

void WriteLoadTable(int kind, int16_t loadCase, const CellRows& rows)
{
    OpenTableFile(kind, TableFileName(kind, loadCase));
    WriteTable(kind, rows);
    CloseTableFile(kind);
}

bool AnyFileOf(const std::string& base)
{
    for (const std::string& name : JobSetFileNames(base)) {
        pc::DosFile f;
        if (pc::FileReset(f, name, 1, true) == pc::IoOk) {
            pc::FileClose(f);
            return true;
        }
    }
    return false;
}

int Write(const JobModel& model)
{
    JobHeader = model.Header;
    JobHeader.LoadCaseCount = model.LoadCaseCount;
    JobHeader.NodeCount = static_cast<int16_t>(model.Tables[CoordinateTable].size());
    JobHeader.ElementCount = static_cast<int16_t>(model.Tables[ElementTable].size());
    JobHeader.PropertyCount = static_cast<int16_t>(model.Tables[PropertyTable].size());
    JobHeader.SupportCount = static_cast<int16_t>(model.Tables[SupportTable].size());
    for (const int16_t n : Numbers(2, model.LoadCaseCount)) {
        JobHeader.ElementLoadCount[n] = static_cast<int16_t>(model.ElementLoads[n].size());
        JobHeader.NodeLoadCount[n] = static_cast<int16_t>(model.NodeLoads[n].size());
    }
    // A new job has no results.
    JobHeader.ResultsValid = 0;
    if (!model.HasView && !FitModelView(model.Tables[CoordinateTable], JobHeader)) {
        JobHeader.InputUnchanged = 0;
        if (JobHeader.NodeCount > 0)
            *CompanionReports.Out << "vardo: warning: " << ReportText({CoordinatesOutOfRange, "", ""})
                                  << " - all nodes at one point, the view is not fitted; going on\n";
    }
    const std::string header = JobPath + ".G1";
    ReportError(pc::FileRewrite(JobFiles.Header, header, JobHeaderSize), "", header);
    for (int kind = CoordinateTable; kind <= SupportTable; ++kind) OpenTableFile(kind, TableFileName(kind, 0));
    for (int kind = CoordinateTable; kind <= SupportTable; ++kind) WriteTable(kind, model.Tables[kind]);
    if (JobHeader.ModelSize != 0.0) WriteAxisPoints();
    for (const int16_t n : Numbers(2, model.LoadCaseCount)) {
        WriteLoadTable(ElementLoadTable, n, model.ElementLoads[n]);
        WriteLoadTable(NodeLoadTable, n, model.NodeLoads[n]);
    }
    CloseJob();
    return ExitClean;
}

}  // namespace

bool FitModelView(const CellRows& nodes, JobHeaderRecord& h)
{
    const int components = Profile->TableColumns[CoordinateTable];
    NodeExtent extent;
    for (const std::vector<std::string>& cells : nodes) {
        const TableRecord row = RecordOf(cells);
        extent.Add({CellReal(row, 1), CellReal(row, 2), CellReal(row, 3)}, components);
    }
    if (extent.empty) return false;
    return FitHeaderView(extent, components, EgaDrawingWindow, h);
}

int ImportJob(const JobModel& model, const std::string& base, bool force)
{
    UseProfile(*model.Profile);   // the job's records are written as its type lays them out
    std::ostream& err = *CompanionReports.Out;
    const std::string parent = companionhost::ParentFolder(base);
    // An import killed in its folder before is finished or undone first: a
    // job it left without its header would otherwise stand in the way.
    SettleKilledRuns(parent);
    if (AnyFileOf(base) && !force) {
        err << "vardo: " << base << ".G1: the job exists; --force replaces it\n";
        return ExitFileError;
    }
    companionhost::PrivateFolder folder = companionhost::PrivateFolder::Make(parent);
    if (!folder.Made() || !BeginJobReplacement(folder, base)) {
        err << "vardo: " << parent << ": cannot write a job here\n";
        return ExitFileError;
    }
    JobPath = (std::filesystem::path(folder.Path()) / std::filesystem::path(base).filename()).string();
    try {
        Write(model);
    } catch (const pc::ProgramEnd&) {
        // The report named the file in the private folder.
        err << "vardo: " << base << ": the new job cannot be written beside it; the job is as it was\n";
        throw;
    }
    JobPath.clear();
    companionhost::KillPoint();
    return CompleteJobReplacement(folder, base);
}
