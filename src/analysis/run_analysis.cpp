// The analysis of a checked job and the per-element matrices the solver
// assembles.
#include "analysis/run_analysis.h"

#include <bitset>
#include <memory>

#include "analysis/analysis_state.h"
#include "analysis/element_formulation.h"
#include "analysis/element_geometry.h"
#include "analysis/element_loads.h"
#include "analysis/element_work.h"
#include "analysis/frontal_solver.h"
#include "analysis/member_forces.h"
#include "analysis/node_loads.h"
#include "analysis/results_file.h"
#include "analysis/self_weight.h"
#include "analysis/support_rows.h"
#include "common/number_range.h"
#include "common/program_globals.h"
#include "common/report.h"
#include "job/capacity_limits.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "profiles/profiles.h"

namespace {

// A quit from an error report in the middle of the analysis leaves by
// pc::ProgramEnd; the results file is closed and the work area freed all
// the same, and the results stay invalid.
struct AnalysisGuard {
    ~AnalysisGuard()
    {
        AbandonResultsFile();
        Analysis.WorkArea.reset();
    }
};

// Which elements and nodes each user load case loads at all. Reading a
// load-case file costs an open per element and case; an element or node that
// none of the case's rows names gets nothing from it, so the file is read
// only for those that some row names.
struct LoadIndex {
    std::array<std::bitset<ElementLimit + 1>, LoadCaseLimit + 1> Elements{};
    std::array<std::bitset<PointLimit + 1>, LoadCaseLimit + 1> Nodes{};
};

LoadIndex Loaded;
const GlobalReset LoadedReset{Loaded};

// The numbers in cell 1 of the rows of one load-case table. A row naming an
// element outside the job marks every element, so that the element loads
// report it as the analysis always did.
template <size_t N>
void IndexRows(int kind, int16_t loadCase, int16_t rows, int16_t limit, std::bitset<N>& marks)
{
    marks.reset();
    if (rows <= 0) return;
    OpenTableFile(kind, TableFileName(kind, loadCase));
    TableRecord row;
    for (const int16_t r : Numbers(1, rows)) {
        ClearRecord(row);
        ReadTableRecord(kind, r, row);
        const int16_t number = CellInteger(row, 1);
        if (number >= 1 && number <= limit && static_cast<size_t>(number) < N)
            marks.set(static_cast<size_t>(number));
        else if (kind == ElementLoadTable)
            marks.set();
    }
    CloseTableFile(kind);
}

void IndexLoads()
{
    for (int16_t lc = 2; lc <= JobHeader.LoadCaseCount && lc <= LoadCaseLimit; ++lc) {
        IndexRows(ElementLoadTable, lc, JobHeader.ElementLoadCount[lc], JobHeader.ElementCount, Loaded.Elements[lc]);
        IndexRows(NodeLoadTable, lc, JobHeader.NodeLoadCount[lc], JobHeader.NodeCount, Loaded.Nodes[lc]);
    }
}

bool NodesLoaded(int16_t lc)
{
    const auto& nodes = Loaded.Nodes[lc];
    for (int k = 1; k <= 2; ++k) {
        const int16_t node = ElementWork.EndNodes[k];
        if (node >= 1 && static_cast<size_t>(node) < nodes.size() && nodes.test(static_cast<size_t>(node))) return true;
    }
    return false;
}

}  // namespace

void ElementLoadsAndStiffness(int16_t e)
{
    ElementGeometry(e);
    ElementWorkState& work = ElementWork;
    const int n = ElementDofOf(work);
    work.ElementBlock.fill(0.0);
    ElementStiffness(work);
    for (const int16_t lc : Numbers(1, JobHeader.LoadCaseCount)) {
        work.EndForceVector.fill(0.0);
        work.NodalVector.fill(0.0);
        if (lc == 1) {
            SelfWeightLoads(work);
        } else if (JobHeader.ElementLoadCount[lc] > 0 && Loaded.Elements[lc].test(static_cast<size_t>(e))) {
            ElementLoadVector(e, lc, ElementLoadMode::Assembly);
            work.Formulation->LocalToGlobal(work, work.EndForceVector);
        }
        if (lc > 1 && JobHeader.NodeLoadCount[lc] > 0 && NodesLoaded(lc)) {
            NodeLoadVector(lc);
            KeepSupportNodeLoads(lc);
        }
        for (int i = 1; i <= n; ++i)
            work.ElementBlock[LoadVectorIndex(n, lc, i)] += work.EndForceVector[i] + work.NodalVector[i];
    }
}

void ElementMatrices(int16_t e)
{
    ElementLoadsAndStiffness(e);
    ApplySupports(e);
}

void SolveJob(const SolverEntryPoints& entries)
{
    Analysis.WorkArea->fill(0.0);
    CreateResultsFile();
    IndexLoads();
    IndexSupports();
    SolveFrontal(entries);
    CloseResultsFile();
}

void AnalyseJob(const SolverEntryPoints& entries)
{
    AnalysisGuard guard;
    Analysis.AnalysisFailed = false;
    ReportProgress(ProgressStep::OpeningFiles);
    // The file about to be overwritten no longer matches the header's flag,
    // on the disk too: an analysis that never ends leaves no results valid.
    JobHeader.ResultsValid = 0;
    KeepJobHeader();
    Analysis.WorkArea = std::make_unique<WorkAreaBlock>();
    SolveJob(entries);
    if (!Analysis.AnalysisFailed && !ResultsWriteFailed()) JobHeader.ResultsValid = 1;
}
