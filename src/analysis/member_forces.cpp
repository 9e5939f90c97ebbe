// End forces of a solved element: K d in global axes, turned into the
// element's local axes, less the fixed-end forces of its own loads.
#include "analysis/member_forces.h"

#include <array>

#include "analysis/analysis_state.h"
#include "analysis/element_formulation.h"
#include "analysis/element_geometry.h"
#include "analysis/element_work.h"
#include "analysis/frontal_solver.h"
#include "analysis/results_file.h"
#include "analysis/run_analysis.h"
#include "analysis/support_rows.h"
#include "common/number_range.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "profiles/profiles.h"

void MemberForces(int16_t e)
{
    const int n = ElementDof;
    const int perNode = Profile->DofPerNode;
    const int16_t loads = JobHeader.LoadCaseCount;
    ElementGeometry(e);

    ElementWorkState& work = ProgramElementWork();
    std::array<double, ElementDofCapacity * LoadCaseCapacity> nodeRecords{};
    for (int k = 1; k <= 2; ++k) {
        if (DecodeDestination((k - 1) * perNode + 1) <= 0) continue;
        for (int lc = 1; lc <= loads; ++lc)
            for (int j = 1; j <= perNode; ++j)
                nodeRecords[(lc - 1) * perNode + (j - 1)] = ElementDisplacement(lc, (k - 1) * perNode + j);
        WriteResultRecords(DisplacementRecord(work.EndNodes[k], 1), nodeRecords.data(), loads);
    }

    ElementStiffness(work);
    std::array<double, 2 * ElementDofCapacity> stored{};
    ElementVector d{};
    for (const int16_t lc : Numbers(1, loads)) {
        for (int j = 1; j <= n; ++j) d[j] = ElementDisplacement(lc, j);
        const int32_t record = EndForceRecord(e, lc, 1);
        const bool loaded = lc >= 2 && JobHeader.ElementLoadCount[lc] > 0;
        if (loaded) ReadResultRecords(record, stored.data(), 2);
        LocalMemberForces(work, d, loaded ? stored.data() : nullptr);
        for (int i = 1; i <= n; ++i) stored[i - 1] = work.EndForceVector[i];
        WriteResultRecords(record, stored.data(), 2);
        AddEndForcesToSupports(lc);
    }
    for (const int16_t lc : Numbers(1, loads)) SupportReactions(lc);
}

void LocalMemberForces(ElementWorkState& work, const ElementVector& d, const double* fixedEnd)
{
    const int n = ElementDofOf(work);
    for (int i = 1; i <= n; ++i) {
        double sum = 0.0;
        for (int j = 1; j <= n; ++j) sum += work.ElementBlock[i <= j ? TriangleIndex(i, j) : TriangleIndex(j, i)] * d[j];
        work.NodalVector[i] = sum;
    }
    work.EndForceVector.fill(0.0);
    work.Formulation->LocalEndForces(work, work.NodalVector, work.EndForceVector);
    if (fixedEnd != nullptr)
        for (int i = 1; i <= n; ++i) work.EndForceVector[i] -= fixedEnd[i - 1];
}
