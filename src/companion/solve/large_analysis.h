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
    // Of a solution on MUMPS: its own error when it failed (0 when not),
    // and each process's peak memory, the first's first.
    int SolverFailure = 0;
    std::vector<int64_t> ProcessPeaks;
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
    // The elements whose restraint is too stiff for the penalty, in the
    // order of assembly.
    std::vector<int32_t> StiffRestraints;
};

// The elements one of several processes works on, numbers First..Last, its
// part of the model by element number: the whole of it by default.
struct ElementShare {
    int Part = 0, Parts = 1;
    int32_t First(size_t elements) const;
    int32_t Last(size_t elements) const;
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
// The same of the elements of share alone, on the layout of the whole
// model: the matrix and the loads are its part of the sums, a node's loads
// and supports in the part of the element they go with; the restraints too
// stiff are left in StiffRestraints for the caller to tell.
LargeAssembly AssembleShare(const LargeModel& model, const ElementShare& share, const AnalysisOptions& options = {});

// The end forces of the elements of share from the solution (case lc's
// row r at (lc - 1) x Freedoms + r), those of element First + k at
// forces[k x Cases x ElementDof], the results' order; and what the members
// take from each supported node, added into memberSums (SupportSlots).
void ShareEndForces(const LargeModel& model, const LargeAssembly& assembly, const ElementShare& share,
                    const double* solution, double* forces, std::vector<double>& memberSums);
// Where the support rows' nodes are among the member sums: per node, its
// slot (-1: not supported), and the slots' count.
std::vector<int32_t> SupportSlots(const LargeModel& model, int32_t& slots);
// Results of the model's size, all zero.
LargeResults ResultsSizedFor(const LargeModel& model);
// The displacements from the solution, and the reactions and their
// resultants from the members' sums at the supported nodes.
void DisplacementsAndReactions(const LargeModel& model, const LargeLayout& layout, const double* solution,
                               const std::vector<double>& memberSums, LargeResults& results);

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

// The assembled stiffness of an analysis and its factor, kept for the
// eigenproblems of the same structure, so that one ordering and one
// factorisation serve both. Not to be moved: the factor holds the matrix.
struct KeptStiffness {
    LargeAssembly Assembly;
    SparseFactor Factor;
};

// Analyses the checked model. It works on nothing but its arguments, so
// that several models may be analysed on several threads at once. Progress
// lines go to progress, when given, as each stage begins. Pivot findings
// are added to findings as the frontal solver reports them, "Element " and
// the element after which the freedom is eliminated. The assembly and its
// factor are left in kept, when given.
LargeResults AnalyseLargeModel(const LargeModel& model, ModelFindings& findings, std::ostream* progress = nullptr,
                               const AnalysisOptions& options = {}, KeptStiffness* kept = nullptr);

// The figures of the stages, freedoms and factor, as lines of text.
void PrintFigures(const LargeResults& results, std::ostream& out);
// One stage's line of those figures, for the stages before and after the
// analysis (reading, the data check, writing).
void PrintStage(const StageFigures& stage, std::ostream& out);
