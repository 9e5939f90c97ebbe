// The BOUN CONDS rows of the job: applied at the element where their node
// first appears, and the reactions written there once every member at the
// node has given its end forces (the back substitution meets that element
// last of all the node's members).
#include <algorithm>
#include <array>

#include "analysis/analysis_state.h"
#include "analysis/first_appearance.h"
#include "analysis/reactions.h"
#include "analysis/results_file.h"
#include "analysis/run_analysis.h"
#include "analysis/support_rows.h"
#include "common/error_codes.h"
#include "common/number_range.h"
#include "common/program_globals.h"
#include "common/report.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "profiles/profiles.h"

SupportIndexState SupportIndex;
const GlobalReset SupportIndexReset{SupportIndex};

void IndexSupports()
{
    SupportIndexState& index = SupportIndex;
    index = SupportIndexState{};
    if (Profile == nullptr) return;
    index.PerNode = std::min<int>(Profile->DofPerNode, NodeDofCapacity);
    index.Cases = std::clamp<int>(JobHeader.LoadCaseCount, 0, LoadCaseCapacity);
    index.SlotOfNode.assign(static_cast<size_t>(std::max<int16_t>(JobHeader.NodeCount, 0)) + 1, -1);
    TableRecord row;
    for (const int16_t b : Numbers(1, JobHeader.SupportCount)) {
        ClearRecord(row);
        ReadTableRecord(SupportTable, b, row);
        const int16_t node = CellInteger(row, 1);
        // A row of a node outside the job is the data check's to report.
        if (node < 1 || node > JobHeader.NodeCount) continue;
        int32_t& slot = index.SlotOfNode[static_cast<size_t>(node)];
        if (slot < 0) {
            slot = static_cast<int32_t>(index.Rows.size());
            index.Rows.emplace_back();
        }
        SupportIndexState::Row kept{b, {}};
        for (int j = 1; j <= index.PerNode; ++j) kept.Conditions[static_cast<size_t>(j)] = DecodeSupportCell(CellText(row, j + 1));
        index.Rows[static_cast<size_t>(slot)].push_back(kept);
    }
    const size_t values = index.Rows.size() * static_cast<size_t>(index.Cases * index.PerNode);
    index.MemberSums.assign(values, 0.0);
    index.NodeLoads.assign(values, 0.0);
}

namespace {

// The slot of end k's node, -1 when it has no support row.
int32_t SlotOfEnd(int k)
{
    const int16_t node = ElementWork.EndNodes[static_cast<size_t>(k)];
    const auto& slots = SupportIndex.SlotOfNode;
    return node >= 1 && static_cast<size_t>(node) < slots.size() ? slots[static_cast<size_t>(node)] : -1;
}

// The PerNode values of a slot and load case in MemberSums or NodeLoads.
double* SlotValues(std::vector<double>& values, int32_t slot, int loadCase)
{
    const SupportIndexState& index = SupportIndex;
    return values.data() + (static_cast<size_t>(slot) * static_cast<size_t>(index.Cases) + static_cast<size_t>(loadCase - 1)) *
                               static_cast<size_t>(index.PerNode);
}

bool CaseKept(int loadCase) { return loadCase >= 1 && loadCase <= SupportIndex.Cases; }

// Calls act(end, slot) for each end of the current element whose node has
// support rows and first appears here.
template <typename Action>
void ForSupportedEndsFirstHere(Action act)
{
    const FirstAppearance here = FirstAppearanceOfEnds();
    for (int k = 1; k <= 2; ++k) {
        const int32_t slot = SlotOfEnd(k);
        if (slot >= 0 && here.AtEnd[k]) act(k, slot);
    }
}

}  // namespace

void ApplySupports(int16_t e)
{
    const int perNode = SupportIndex.PerNode;
    bool tooStiff = false;
    for (int k = 1; k <= 2; ++k) {
        const int32_t slot = SlotOfEnd(k);
        if (slot < 0) continue;
        for (const auto& row : SupportIndex.Rows[static_cast<size_t>(slot)])
            tooStiff = tooStiff || RestraintTooStiff(ElementWork, k, row.Conditions.data(), perNode);
    }
    if (tooStiff) ReportError(BadlyConditioned, StiffRestraintDetail(e));
    ForSupportedEndsFirstHere([](int k, int32_t slot) {
        for (const auto& row : SupportIndex.Rows[static_cast<size_t>(slot)])
            ApplySupportConditions(ElementWork, k, row.Conditions.data(), Profile->DofPerNode, ElementDof, JobHeader.LoadCaseCount);
    });
}

void KeepSupportNodeLoads(int16_t loadCase)
{
    if (!CaseKept(loadCase)) return;
    ForSupportedEndsFirstHere([loadCase](int k, int32_t slot) {
        const int perNode = SupportIndex.PerNode;
        double* loads = SlotValues(SupportIndex.NodeLoads, slot, loadCase);
        for (int j = 1; j <= perNode; ++j) loads[j - 1] = ElementWork.NodalVector[(k - 1) * perNode + j];
    });
}

void AddEndForcesToSupports(int16_t loadCase)
{
    if (!CaseKept(loadCase) || (SlotOfEnd(1) < 0 && SlotOfEnd(2) < 0)) return;
    const int perNode = SupportIndex.PerNode;
    ElementVector global{};
    EndForcesAtNodes(ElementWork, ElementWork.EndForceVector, loadCase == 1, global);
    for (int k = 1; k <= 2; ++k) {
        const int32_t slot = SlotOfEnd(k);
        if (slot < 0) continue;
        double* sum = SlotValues(SupportIndex.MemberSums, slot, loadCase);
        for (int j = 1; j <= perNode; ++j) sum[j - 1] += global[(k - 1) * perNode + j];
    }
}

void SupportReactions(int16_t loadCase)
{
    if (!CaseKept(loadCase)) return;
    ForSupportedEndsFirstHere([loadCase](int, int32_t slot) {
        const double* sum = SlotValues(SupportIndex.MemberSums, slot, loadCase);
        const double* loads = SlotValues(SupportIndex.NodeLoads, slot, loadCase);
        for (const auto& row : SupportIndex.Rows[static_cast<size_t>(slot)]) {
            std::array<double, NodeDofCapacity> reaction{};
            SupportRowReaction(row.Conditions.data(), SupportIndex.PerNode, sum, loads, reaction.data());
            WriteResultRecords(ReactionRecord(row.Number, loadCase), reaction.data(), 1);
        }
    });
}
