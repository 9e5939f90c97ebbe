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

// Sets of the model's load cases solved at once (set s's freedoms at
// s x Freedoms), each set the load cases and factors of its terms.
using SolvedSets = std::vector<std::vector<CombinationTerm>>;
// Each load case a set of its own, set lc - 1 case lc.
SolvedSets EachLoadCase(int cases);

// How the end forces of an element are found: the preparation readies the
// work area for element e; the end forces leave in its EndForceVector the
// local end forces of element e in set s at the global displacements d.
// Both are called on several threads at once, each with its own work area.
using ElementPreparation = std::function<void(ElementWorkState& work, int32_t e)>;
using ElementEndForces = std::function<void(ElementWorkState& work, int32_t e, size_t set, const ElementVector& d)>;
struct ElementForcesRule {
    ElementPreparation Prepare;
    ElementEndForces EndForces;
};
// The load cases' rule: the members' own routines with the fixed-end
// vectors of their loads.
ElementForcesRule LoadCaseForces(const LargeModel& model, const FixedEndVectors& fixed);

// The end forces of the elements of share in every set of solved (the
// whole solution, on the layout of the whole model), those of element
// First + k in set s at forces[(k x sets + s) x ElementDof], the results'
// order; the elements are worked on in parallel. Returned, what the
// members take from each supported node: its slot b (the supported nodes
// numbered from 0 in the order of their first support rows), set s,
// component j at (b x sets + s) x PerNode + j - 1, summed in element order;
// the self weight of a set's case 1 at the nodes by selfWeight.
std::vector<double> ShareEndForces(const LargeModel& model, const LargeLayout& layout, const double* solved, const SolvedSets& sets,
                                   SelfWeightRule selfWeight, const ElementShare& share, const ElementForcesRule& rule,
                                   double* forces);
// The displacements of every set from the solution, and the reactions and
// their resultants from the members' sums at the supported nodes, into
// results sized for the sets.
void DisplacementsAndReactions(const LargeModel& model, const LargeLayout& layout, const double* solved, const SolvedSets& sets,
                               const std::vector<double>& memberSums, LargeResults& results);
// Results of the model's size for sets, all zero.
LargeResults ResultsSizedFor(const LargeModel& model, size_t sets);

// The results of the sets solved in solved: the displacements, the end
// forces and the reactions with their sums, into results (set s as its
// case s + 1), the self weight by results' rule.
void ResolveSets(const LargeModel& model, const LargeLayout& layout, const std::vector<double>& solved, const SolvedSets& sets,
                 const ElementPreparation& prepare, const ElementEndForces& endForces, LargeResults& results);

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
