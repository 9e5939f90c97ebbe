#include "companion/results/sparse_results_file.h"

#include "analysis/results_file.h"

void WriteSparseResultsFile(const LargeModel& model, const LargeResults& results)
{
    CreateResultsFile();
    const int cases = results.Cases, perNode = results.PerNode;
    for (size_t node = 1; node <= model.Nodes.size(); ++node)
        WriteResultRecords(DisplacementRecord(static_cast<int>(node), 1),
                           &results.Displacements[(node - 1) * static_cast<size_t>(cases * perNode)], cases);
    for (size_t e = 1; e <= model.Elements.size(); ++e)
        WriteResultRecords(EndForceRecord(static_cast<int>(e), 1, 1),
                           &results.EndForces[(e - 1) * static_cast<size_t>(cases * 2 * perNode)], 2 * cases);
    for (size_t b = 1; b <= model.Supports.size(); ++b)
        WriteResultRecords(ReactionRecord(static_cast<int>(b), 1),
                           &results.Reactions[(b - 1) * static_cast<size_t>(cases * perNode)], cases);
    CloseResultsFile();
}
