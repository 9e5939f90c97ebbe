// A drawn job with combined results for the result pictures' tests: the
// drawing job of drawing_fixture.h, its view fitted, and the result arrays
// sized and filled by the test as the results menu would leave them.
#pragma once

#include <string>
#include <vector>

#include "combine/combination_state.h"
#include "drawing/structure_drawing.h"
#include "drawing/view.h"
#include "drawing_fixture.h"

namespace test {

class DiagramJob {
public:
    DiagramJob(const StructureTypeProfile& profile, const std::vector<std::vector<std::string>>& nodes,
               const std::vector<ElementRow>& elements, pc::Adapter adapter = pc::Adapter::Ega)
        : job(profile, adapter)
    {
        job.SetNodes(nodes);
        job.SetElements(elements);
        FitView();
        MarkUsedNodes();
        const size_t n = nodes.size(), e = elements.size();
        for (auto* set : {&Results.NodeResults, &Results.NodeResultsMin})
            set->assign(profile.DofPerNode * n + 1, 0.0);
        for (auto* set : {&Results.ElementResults, &Results.ElementResultsMin})
            set->assign(2u * profile.ForcesPerEnd * e + 1, 0.0);
        Results.DeflectionScale = 1.0;
        Results.ForceScale.fill(1.0);
        Combinations.CombinationText[1] = "1*1";
    }

    // Displacement component q of node n in the first (or second) set.
    void Displace(int node, int q, double value, bool second = false)
    {
        (second ? Results.NodeResultsMin : Results.NodeResults)[Index(Profile->DofPerNode, node, q)] = value;
    }
    // Force component k of element e at end 1 or 2.
    void Force(int element, int end, int k, double value, bool second = false)
    {
        (second ? Results.ElementResultsMin : Results.ElementResults)[Index(2 * Profile->ForcesPerEnd, element,
                                                                            (end - 1) * Profile->ForcesPerEnd + k)] =
            value;
    }

    DrawingJob job;

private:
    static size_t Index(int width, int row, int q) { return static_cast<size_t>(width * (row - 1) + q); }
};

}  // namespace test
