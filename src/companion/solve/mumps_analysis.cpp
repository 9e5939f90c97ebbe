#include "companion/solve/mumps_analysis.h"

#include <string>

#include "analysis/reactions.h"
#include "common/error_codes.h"
#include "host/companion/companion_host.h"

namespace {

// The loads' resultants of every process added up on the first: the sums
// summed, the largest values the largest of all.
void TallyOnFirst(std::array<ForceTally, LoadCaseLimit + 1>& tallies, const MumpsRanks& ranks)
{
    std::vector<double> sums, largest;
    for (const ForceTally& t : tallies) {
        sums.insert(sums.end(), t.Sum.begin(), t.Sum.end());
        sums.push_back(t.Forces);
        sums.push_back(t.Moments);
        largest.push_back(t.LargestForce);
        largest.push_back(t.LargestMoment);
    }
    ranks.SumOnFirst(sums);
    ranks.LargestOnFirst(largest);
    size_t s = 0, g = 0;
    for (ForceTally& t : tallies) {
        for (double& v : t.Sum) v = sums[s++];
        t.Forces = sums[s++];
        t.Moments = sums[s++];
        t.LargestForce = largest[g++];
        t.LargestMoment = largest[g++];
    }
}

}  // namespace

LargeResults AnalyseOnRanks(const LargeModel& m, ModelFindings& findings, const MumpsRanks& ranks, std::ostream* progress)
{
    const bool first = ranks.First();
    const size_t elements = m.Elements.size();
    const int cases = m.LoadCaseCount;
    // The results are the first's; the others hold only their share.
    LargeResults results = ResultsSizedFor(m, first ? static_cast<size_t>(cases) : 0);
    results.Cases = cases;
    StageClock watch{results.Stages, first ? progress : nullptr};
    const ElementShare share{ranks.Rank(), ranks.Ranks()};
    // Every process ends at the same place, with its peak told to the first.
    const auto ended = [&]() -> LargeResults {
        results.ProcessPeaks = ranks.PeaksOnFirst(companionhost::PeakMemoryBytes());
        return results;
    };

    watch.Begin("assembling " + std::to_string(elements) + " elements and " + std::to_string(cases) + " load cases on " +
                std::to_string(ranks.Ranks()) + (ranks.Ranks() == 1 ? " process" : " processes"));
    LargeAssembly assembly = AssembleShare(m, share);
    const LargeLayout& l = assembly.Layout;
    const auto order = static_cast<size_t>(l.Freedoms);
    for (const int32_t e : ranks.GatherOnFirst(assembly.StiffRestraints)) findings.Add(BadlyConditioned, StiffRestraintDetail(e));
    TallyOnFirst(assembly.Applied, ranks);
    ranks.SumOnFirst(assembly.Loads);
    std::vector<double> loads;
    if (first) loads = std::move(assembly.Loads);
    assembly.Loads = {};
    results.Freedoms = l.Freedoms;
    results.Applied = assembly.Applied;
    watch.End("assembly");

    watch.Begin("ordering " + std::to_string(order) + " freedoms");
    std::vector<double> solved = loads;
    const auto stages = watch.SolverStages("solving " + std::to_string(cases) + " load cases");
    const MumpsOutcome solution = ranks.Solve(assembly.Matrix, solved, cases, stages);
    const SparseOutcome& outcome = solution.Outcome;
    results.FactorNonZeros = outcome.FactorNonZeros;
    results.Ldl = true;
    if (first) {
        // Where MUMPS found its negative pivots it does not say: the warning
        // names how many.
        if (solution.NegativePivots > 0)
            findings.Add(BadlyConditioned, std::to_string(solution.NegativePivots) +
                                               (solution.NegativePivots == 1 ? " negative pivot" : " negative pivots"));
        const FailedFreedom failed = ReportPivots(l, outcome.Pivots, findings);
        results.FailedNode = failed.Node;
        results.FailedComponent = failed.Component;
    }
    results.SolverFailure = solution.Failure;
    if (!outcome.Solved) return ended();

    // Every process takes the solution for its elements' end forces, and
    // finds its share of a x for the residual b - a x.
    ranks.FromFirst(solved);
    std::vector<double> residual(order * static_cast<size_t>(cases), 0.0);
    for (size_t c = 0; c < static_cast<size_t>(cases); ++c)
        MultiplySymmetric(assembly.Matrix, &solved[c * order], &residual[c * order]);
    ranks.SumOnFirst(residual);
    if (first)
        for (size_t c = 0; c < static_cast<size_t>(cases); ++c) {
            for (size_t i = 0; i < order; ++i) residual[c * order + i] = loads[c * order + i] - residual[c * order + i];
            results.Residuals.push_back(LargestRatio(&residual[c * order], &loads[c * order], static_cast<int>(order)));
        }
    residual = {};
    stages(SparseStage::Solution);

    watch.Begin("end forces and reactions");
    const SolvedSets sets = EachLoadCase(cases);
    const auto shared = static_cast<size_t>(share.Last(elements) - share.First(elements) + 1);
    std::vector<double> forces(shared * static_cast<size_t>(cases * l.ElementDof), 0.0);
    std::vector<double> memberSums = ShareEndForces(m, l, solved.data(), sets, results.SelfWeight, share,
                                                    LoadCaseForces(m, assembly.FixedEnds), forces.data());
    ranks.GatherOnFirst(forces, results.EndForces.data());
    ranks.SumOnFirst(memberSums);
    if (first) DisplacementsAndReactions(m, l, solved.data(), sets, memberSums, results);
    watch.End("end forces");
    results.Solved = true;
    return ended();
}
