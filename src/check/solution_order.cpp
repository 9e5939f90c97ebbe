#include "check/solution_order.h"

#include "common/number_range.h"
#include "common/program_globals.h"
#include "job/element_data.h"
#include "job/job_header.h"
#include "profiles/profiles.h"

std::array<int16_t, ElementLimit + 1> SolutionOrder{};
const GlobalReset SolutionOrderReset{SolutionOrder};

bool OrderElements()
{
    SolutionOrder.fill(0);
    const int16_t elements = JobHeader.ElementCount;
    if (elements > ElementLimit || Profile == nullptr) return false;
    // Each element is read once; placing it under the lowest node it touches
    // and keeping element order within a node gives the same order as
    // scanning the element file once per node.
    std::array<std::array<int16_t, 2>, ElementLimit + 1> ends{};
    for (const int16_t e : Numbers(1, elements)) {
        ReadElement(e);
        ends[static_cast<size_t>(e)] = {ElementEndNodes[1], ElementEndNodes[2]};
    }
    std::array<bool, ElementLimit + 1> placed{};
    int16_t next = 0;
    for (const int16_t node : Numbers(1, JobHeader.NodeCount)) {
        if (next >= elements) break;
        for (const int16_t e : Numbers(1, elements)) {
            const auto& end = ends[static_cast<size_t>(e)];
            if (placed[static_cast<size_t>(e)] || (end[0] != node && end[1] != node)) continue;
            placed[static_cast<size_t>(e)] = true;
            SolutionOrder[static_cast<size_t>(++next)] = e;
        }
    }
    return true;
}
