// The load case combinations the user has defined and what they give: the
// combined results of the current combination (or the maxima and minima of
// an envelope) and the scales the result pictures are drawn with.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

constexpr int CombinationLimit = 10;       // combinations of one envelope
constexpr int TermLimit = 10;              // terms of one combination
constexpr int CombinationTextLimit = 60;   // characters a combination text keeps
constexpr int MaxForcesPerEnd = 6;

struct CombinationState {
    // Entries 1..10 of every array; entry 0 is never read.
    // Written by EnterCombinations; [1] also titles every output.
    std::array<std::string, CombinationLimit + 1> CombinationText;
    // Written by ParseCombination: the terms of each combination.
    std::array<int16_t, CombinationLimit + 1> TermCount{};
    std::array<std::array<int16_t, TermLimit + 1>, CombinationLimit + 1> CombinationCase{};
    std::array<std::array<double, TermLimit + 1>, CombinationLimit + 1> CombinationFactor{};
    // Written by ParseCombination: the job (JobPath) each combination was
    // accepted for; a combination is used only in that job.
    std::array<std::string, CombinationLimit + 1> CombinationJob;
    // Written by EnterCombinations: the combinations ComputeCombinations uses.
    int16_t CombinationCount = 0;
    // Written by ParseCombination: the last text was rejected.
    bool CombinationError = false;
    // Written by the results menu: envelope (maxima and minima) or single.
    bool EnvelopeMode = false;
};

// The result arrays, sized by the results menu when it opens and emptied
// when it closes, filled by ComputeCombinations. Each holds count x width
// values plus an unused entry 0, so that node j, component q is
// [DofPerNode * (j - 1) + q], element m, force i (end 1 first, then end 2)
// is [ElementForces * (m - 1) + i] and support row j, component q is
// [DofPerNode * (j - 1) + q]. In envelope mode the first three hold the
// maxima and the Min arrays the minima.
struct ResultArrays {
    std::vector<double> NodeResults;
    std::vector<double> NodeResultsMin;
    std::vector<double> ElementResults;
    std::vector<double> ElementResultsMin;
    std::vector<double> SupportResults;
    std::vector<double> SupportResultsMin;
    // Written by ComputeCombinations: model diagonal over 25 times the
    // largest combined node component, or 1.
    double DeflectionScale = 1.0;
    // Written by ComputeCombinations, components 1..ForcesPerEnd: model
    // diagonal over 10 times the component's largest end force, or 1.
    std::array<double, MaxForcesPerEnd + 1> ForceScale{};
};

// The combinations of the run (owned by combine/).
extern CombinationState Combinations;
// The combined results of the results menu's visit (owned by combine/).
extern ResultArrays Results;

