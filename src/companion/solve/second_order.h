// The second-order analysis of a model held in memory, one combination of
// its load cases at a time (a second-order result is no sum of load cases):
// each member's stiffness and the end loads of its own loads with the
// change its axial force makes (member_second_order.h), iterated from the
// first-order axial forces of the combination until the largest change of
// any displacement is below a part of the largest displacement. Every
// iteration refactorises the stiffness on the ordering of the first.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "combine/combinations.h"
#include "companion/model/large_model.h"
#include "companion/solve/analysis_options.h"
#include "companion/solve/large_analysis.h"

constexpr int SecondOrderIterationLimit = 100;
constexpr double SecondOrderTolerance = 1.0E-9;

enum class SecondOrderEnd {
    Converged,
    Failed,         // the stiffness without axial forces cannot be solved
    Buckled,        // the combination's axial forces leave it singular or indefinite
    NotConverged,   // the iterations reached their bound
};

struct SecondOrderFigures {
    int Iterations = 0;
    // The largest horizontal translation of any node, first and second
    // order, and their ratio (0 when the combination sways none).
    double FirstOrderSway = 0.0, Sway = 0.0, Amplification = 0.0;
    // The last iteration's largest change over the largest displacement.
    double Change = 0.0;
};

struct SecondOrderResults {
    // Set s (its case s + 1) is combination s; its equilibrium is not
    // tallied, the moments of the loads about the origin being those of
    // the structure before it deflects.
    LargeResults Results;
    std::vector<SecondOrderFigures> Figures;   // per combination done
    // The tension (compression negative) each member's end forces were
    // found at: element e's in combination s at s x elements + e - 1.
    std::vector<double> Tensions;
    SecondOrderEnd End = SecondOrderEnd::Converged;
    size_t Combination = 0;   // the combination that ended the analysis, when it did not converge
};

// The combinations' second-order results; the analysis stops at the first
// combination that does not converge. Pivot findings of the stiffness
// without axial forces are added to findings; progress lines, when given,
// go to progress for every stage and iteration. With the weight on the
// members (options) load case 1's weight bends them between their ends,
// its P-δ included.
SecondOrderResults AnalyseSecondOrder(const LargeModel& model, const std::vector<std::vector<CombinationTerm>>& combinations,
                                      ModelFindings& findings, std::ostream* progress = nullptr,
                                      int iterationLimit = SecondOrderIterationLimit, const AnalysisOptions& options = {});
