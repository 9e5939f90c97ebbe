#include "analysis/node_loads.h"

#include "analysis/analysis_state.h"
#include "analysis/element_work.h"
#include "analysis/first_appearance.h"
#include "common/number_range.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "profiles/profiles.h"

void NodeLoadVector(int16_t loadCase) {
    ElementWork.NodalVector.fill(0.0);
    if (loadCase < 2 || loadCase > LoadCaseLimit || Profile == nullptr) return;
    const FirstAppearance here = FirstAppearanceOfEnds();
    if (!here.AtEnd[1] && !here.AtEnd[2]) return;   // no node of this element takes loads here
    const int dofPerNode = Profile->DofPerNode;
    OpenTableFile(NodeLoadTable, TableFileName(NodeLoadTable, loadCase));
    const int16_t rows = JobHeader.NodeLoadCount[static_cast<size_t>(loadCase)];
    TableRecord row;
    for (const int16_t r : Numbers(1, rows)) {
        ClearRecord(row);
        ReadTableRecord(NodeLoadTable, r, row);
        const int16_t node = CellInteger(row, 1);
        for (int k = 1; k <= 2; ++k) {
            if (!here.AtEnd[k] || ElementWork.EndNodes[k] != node) continue;
            // A later row for the same node replaces an earlier one.
            for (int j = 1; j <= dofPerNode; ++j) ElementWork.NodalVector[(k - 1) * dofPerNode + j] = CellReal(row, j + 1);
        }
    }
    CloseTableFile(NodeLoadTable);
}
