// The analysis driver: data check, results file, frontal solution and the
// progress window, and the per-element matrices the solver assembles.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

constexpr int WorkAreaReals = 5000;   // the 30000-byte heap block of 6-byte reals
// Index 0 is never used: every layout of the block counts from 1.
using WorkAreaBlock = std::array<double, WorkAreaReals + 1>;

struct AnalysisState {
    // Cleared by RunAnalysis; set by solver failures and by element loads
    // that name a missing element.
    bool AnalysisFailed = false;
    // Allocated and freed by RunAnalysis; used by SolveFrontal, read by
    // MemberForces and SupportReactions as ElementDisplacements.
    std::unique_ptr<WorkAreaBlock> WorkArea;
};

extern AnalysisState Analysis;

// Back to the state of a fresh run (tests).
void ResetAnalysisState();

// Displacement of element degree of freedom i (1-based, global axes) in load
// case lc, as the back substitution leaves it for MemberForces.
double ElementDisplacement(int lc, int i);

// Entry of the main menu's Analysis item.
void RunAnalysis();

// Fills ElementBlock for element e: stiffness, load vectors of every load
// case and the support terms of the nodes first appearing at e.
void ElementMatrices(int16_t e);
