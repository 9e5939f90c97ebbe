// The BOUN CONDS rows applied at the element where their node first appears.
#include <algorithm>
#include <array>

#include "analysis/first_appearance.h"
#include "analysis/results_file.h"
#include "analysis/run_analysis.h"
#include "analysis/supports.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "shell/profiles.h"

namespace {

constexpr int NodeDofCapacity = ElementDofCapacity / 2;
using NodeConditions = std::array<SupportCondition, NodeDofCapacity + 1>;

NodeConditions ConditionsOf(const TableRecord& row, int dofPerNode) {
    NodeConditions c{};
    for (int j = 1; j <= dofPerNode && j <= NodeDofCapacity; ++j) c[j] = DecodeSupportCell(CellText(row, j + 1));
    return c;
}

// Calls act(end, conditions, row number) for each support row whose node is
// an end of the current element that first appears here.
template <typename Action>
void ForSupportsFirstAppearingHere(Action act) {
    if (JobHeader.SupportCount <= 0 || Profile == nullptr) return;
    const FirstAppearance here = FirstAppearanceOfEnds();
    if (!here.AtEnd[1] && !here.AtEnd[2]) return;   // every row belongs to another element
    const int dofPerNode = std::min<int>(Profile->DofPerNode, NodeDofCapacity);
    TableRecord row;
    for (int16_t b = 1; b <= JobHeader.SupportCount; ++b) {
        ClearRecord(row);
        ReadTableRecord(SupportTable, b, row);
        const int16_t node = CellInteger(row, 1);
        for (int k = 1; k <= 2; ++k) {
            if (here.AtEnd[k] && ElementWork.EndNodes[k] == node) act(k, ConditionsOf(row, dofPerNode), b);
        }
    }
}

}  // namespace

void ApplySupports() {
    ForSupportsFirstAppearingHere([](int end, const NodeConditions& c, int16_t) {
        ApplySupportConditions(end, c.data(), Profile->DofPerNode, ElementDof, JobHeader.LoadCaseCount);
    });
}

void SupportReactions(int16_t e, int16_t loadCase) {
    // The current element is e, prepared by MemberForces.
    static_cast<void>(e);
    ForSupportsFirstAppearingHere([loadCase](int end, const NodeConditions& c, int16_t b) {
        const int dofPerNode = std::min<int>(Profile->DofPerNode, NodeDofCapacity);
        std::array<double, NodeDofCapacity> reaction{};
        for (int j = 1; j <= dofPerNode; ++j) {
            reaction[static_cast<size_t>(j - 1)] =
                SupportReaction(c[static_cast<size_t>(j)], ElementDisplacement(loadCase, (end - 1) * dofPerNode + j));
        }
        WriteResultRecords(ReactionRecord(b, loadCase), reaction.data(), 1);
    });
}
