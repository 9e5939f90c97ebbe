// The analysis of a model held in memory on the sparse solver, by the
// programs' own element, load, support and end-force routines: each element
// assembled once with its member loads grouped by load case, the fixed-end
// vectors kept in memory, every load case solved at once, and the results
// kept for writing at the end.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "companion/equilibrium.h"
#include "companion/large_model.h"

struct StageFigures {
    std::string Name;
    double Seconds = 0.0;
    int64_t PeakBytes = 0;   // of the whole process at the stage's end
};

struct LargeResults {
    int Cases = 0;
    int PerNode = 0;       // DofPerNode (= ForcesPerEnd)
    // Node n, case lc, component j at ((n - 1) Cases + lc - 1) PerNode + j - 1;
    // the end forces of element e at ((e - 1) Cases + lc - 1) 2 PerNode + i - 1
    // (local axes, end 1 then end 2); the reactions of support row b like the
    // displacements of node b. Zero when the solution failed.
    std::vector<double> Displacements, EndForces, Reactions;
    std::array<Resultant, LoadCaseLimit + 1> Applied{}, ReactionSums{};
    int64_t Freedoms = 0;
    int64_t FactorNonZeros = 0;
    bool Ldl = false;
    std::vector<double> Residuals;   // of the equations, per case (sparse_solver.h)
    std::vector<StageFigures> Stages;
    bool Solved = false;
};

// Analyses the checked model; progress lines go to progress as each stage
// begins. Pivot findings are reported as the frontal solver reports them,
// "Element " and the element after which the freedom is eliminated.
LargeResults AnalyseLargeModel(const LargeModel& model, std::ostream& progress);

// The figures of the stages, freedoms and factor, as lines of text.
void PrintFigures(const LargeResults& results, std::ostream& out);
