// The analysis of a model held in memory on the sparse solver, by the
// programs' own element, load, support and end-force routines: each element
// assembled once with its member loads grouped by load case, the fixed-end
// vectors kept in memory, every load case solved at once, and the results
// kept for writing at the end.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "analysis/element_work.h"
#include "combine/combinations.h"
#include "companion/solve/analysis_options.h"
#include "companion/solve/equilibrium.h"
#include "companion/model/large_model.h"
#include "companion/solve/sparse_solver.h"

struct StageFigures {
    std::string Name;
    double Seconds = 0.0;
    int64_t PeakBytes = 0;   // of the whole process at the stage's end
};

struct LargeResults {
    int Cases = 0;
    SelfWeightRule SelfWeight = SelfWeightRule::Nodes;   // the rule load case 1 was analysed by
    int PerNode = 0;       // DofPerNode (= ForcesPerEnd)
    // Node n, case lc, component j at ((n - 1) Cases + lc - 1) PerNode + j - 1;
    // the end forces of element e at ((e - 1) Cases + lc - 1) 2 PerNode + i - 1
    // (local axes, end 1 then end 2); the reactions of support row b like the
    // displacements of node b. Zero when the solution failed.
    std::vector<double> Displacements, EndForces, Reactions;
    std::array<ForceTally, LoadCaseLimit + 1> Applied{}, ReactionSums{};
    int64_t Freedoms = 0;
    int64_t FactorNonZeros = 0;
    bool Ldl = false;
    std::vector<double> Residuals;   // of the equations, per case (sparse_solver.h)
    std::vector<StageFigures> Stages;
    bool Solved = false;
    // The node and its component (1-based) whose pivot failed the solution;
    // 0 when none did.
    int32_t FailedNode = 0;
    int FailedComponent = 0;
};

// How the freedoms of a model are numbered and met: the programs' element
// order, and for each node the element at which it first appears (its loads
// and supports go there, as in the programs), the element after which the
// programs would eliminate it, and its first row of the equations.
struct LargeLayout {
    int ElementDof = 0, PerNode = 0, Cases = 0;
    std::vector<int32_t> Order;      // element numbers
    std::vector<int32_t> FirstAt;    // per node 1..: element number, 0 for a node no element uses
    std::vector<int32_t> LastAt;
    std::vector<int64_t> Freedom;    // per node 1..: its first row, -1 none
    int64_t Freedoms = 0;
};

// The fixed-end vectors, local axes, of each element and load case that has
// member loads (case 1 only with the weight on the members): ElementDof
// values at Slot[lc][e] x ElementDof, e the element's number; Slot[lc] is
// empty for a case without them.
struct FixedEndVectors {
    std::array<std::vector<int32_t>, LoadCaseLimit + 1> Slot;   // -1: no loads
    std::array<std::vector<double>, LoadCaseLimit + 1> Values;
};

// The assembled equations: the stiffness with the support terms, and the
// loads of every case (case lc at (lc - 1) x Freedoms).
struct LargeAssembly {
    LargeLayout Layout;
    SparseMatrix Matrix;
    std::vector<double> Loads;
    FixedEndVectors FixedEnds;
    std::array<ForceTally, LoadCaseLimit + 1> Applied{};   // of the loads alone
};

// Compressed columns of the upper triangle of order order from its entries
// (row <= column), entries of one place summed, each column's rows sorted
// as CHOLMOD takes them.
SparseMatrix CompressedMatrix(int order, const std::vector<int>& rowsOf, const std::vector<int>& colsOf,
                              const std::vector<double>& valuesOf);

// Per row of the layout's equations, 1 where a support holds the freedom
// (a restrained component, which the penalty keeps from moving), else 0.
std::vector<char> HeldFreedoms(const LargeModel& model, const LargeLayout& layout);

// Every element of the checked model assembled once, in the programs'
// order, by the programs' element, load and support routines; a restraint
// too stiff for the penalty is added to findings.
LargeAssembly AssembleLargeModel(const LargeModel& model, ModelFindings& findings, const AnalysisOptions& options = {});

// The results of sets of the model's load cases solved in solved (set s's
// freedoms at s x Freedoms), each set the load cases and factors of its
// terms: the displacements, the end forces and the reactions with their
// sums, into results (set s as its case s + 1). prepare readies the work
// area for element e; endForces leaves in its EndForceVector the local end
// forces of element e in set s at the global displacements d.
void ResolveSets(const LargeModel& model, const LargeLayout& layout, const std::vector<double>& solved,
                 const std::vector<std::vector<CombinationTerm>>& sets,
                 const std::function<void(ElementWorkState& work, int32_t e)>& prepare,
                 const std::function<void(ElementWorkState& work, int32_t e, size_t set, const ElementVector& d)>& endForces,
                 LargeResults& results);

// The stages of a solution timed: each begins with a progress line (when
// progress is given) and ends with its figures.
struct StageClock {
    std::vector<StageFigures>& stages;
    std::ostream* progress;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    void Begin(const std::string& what);
    void End(const std::string& name);
    // The sparse solver's stages, from the ordering begun before: ordering,
    // factorising, then solving (its progress line; none when empty).
    std::function<void(SparseStage)> SolverStages(const std::string& solving);
};

// The node and its component (1-based) whose pivot failed a factorisation;
// 0 when none did.
struct FailedFreedom {
    int32_t Node = 0;
    int Component = 0;
};
// Each pivot finding added to findings as the frontal solver reports it,
// "Element " and the element after which the freedom is eliminated.
FailedFreedom ReportPivots(const LargeLayout& layout, const std::vector<PivotFinding>& pivots, ModelFindings& findings);

// Analyses the checked model. It works on nothing but its arguments, so
// that several models may be analysed on several threads at once. Progress
// lines go to progress, when given, as each stage begins. Pivot findings
// are added to findings as the frontal solver reports them, "Element " and
// the element after which the freedom is eliminated.
LargeResults AnalyseLargeModel(const LargeModel& model, ModelFindings& findings, std::ostream* progress = nullptr,
                               const AnalysisOptions& options = {});

// The figures of the stages, freedoms and factor, as lines of text.
void PrintFigures(const LargeResults& results, std::ostream& out);
// One stage's line of those figures, for the stages before and after the
// analysis (reading, the data check, writing).
void PrintStage(const StageFigures& stage, std::ostream& out);
