// What the analysis keeps between its steps: the failure flag and the one
// heap block the solver works in.
#pragma once

#include <array>
#include <memory>

#include "analysis/element_work.h"

constexpr int WorkAreaReals = 5000;   // the 30000-byte heap block of 6-byte reals
// Index 0 is never used: every layout of the block counts from 1.
using WorkAreaBlock = std::array<double, WorkAreaReals + 1>;

struct AnalysisState {
    // Cleared by AnalyseJob and the data check; set by solver failures and
    // by element loads that name a missing element.
    bool AnalysisFailed = false;
    // Allocated and freed by AnalyseJob; used by SolveFrontal, read by
    // MemberForces as ElementDisplacements.
    std::unique_ptr<WorkAreaBlock> WorkArea;
};

extern AnalysisState Analysis;

// The programs' element work area: written by ElementGeometry,
// ElementStiffness, the load routines and ApplySupports; read by
// ElementMatrices, the solver and MemberForces.
extern ElementWorkState ElementWork;
// ElementWork, working for the element of the profile in use.
ElementWorkState& ProgramElementWork();

// Back to the state of a fresh run (tests).
void ResetAnalysisState();

// Displacement of element degree of freedom i (1-based, global axes) in load
// case lc, as the back substitution leaves it for MemberForces; 0 outside
// the element or with no work area.
double ElementDisplacement(int lc, int i);
