// The frontal solver: element-by-element Gauss elimination of the stiffness
// equations of all load cases at once, through two scratch files, followed
// by the back substitution that hands each element's displacements to the
// member forces.
#pragma once

#include <array>
#include <cstdint>

constexpr int FrontCapacity = 100;          // front positions
constexpr int SolutionCapacity = 2000;      // elements in one solution
constexpr int PrefrontCapacity = 10000;     // integers of the prefront list
constexpr int ElementDofCapacity = 12;      // the largest ElementDof of any type
// The limits on the ratio of a diagonal to its pivot: past the first the
// matrix is ill conditioned and the solution fails, past the second it is
// badly conditioned and only warned of.
constexpr double IllConditionedRatio = 1.0E8;
constexpr double BadlyConditionedRatio = 1.0E4;

// Entry (i, j), i <= j, of a symmetric matrix kept as its upper triangle by
// columns, both 1-based.
constexpr int TriangleIndex(int i, int j) { return i + j * (j - 1) / 2; }

// The two analysis entry points the solver calls for each element: the
// program passes ElementMatrices and MemberForces, tests pass their own.
struct SolverEntryPoints {
    void (*ElementMatrices)(int16_t element);   // must fill ElementBlock
    void (*MemberForces)(int16_t element);      // reads the ElementDisplacements in WorkArea
};

struct FrontalSolverState {
    // The current element's destination codes and global degree-of-freedom
    // numbers, 1-based; loaded by the solver before each entry-point call.
    std::array<int16_t, ElementDofCapacity + 1> DestinationCode{};
    std::array<int16_t, ElementDofCapacity + 1> GlobalDof{};
    // Both written by DecodeDestination.
    int16_t FrontPosition = 0;
    int16_t AppearanceFlag = 0;
    // Largest front position the prefront used in the last solution.
    int16_t FrontWidth = 0;
    // The global degree-of-freedom number whose pivot stopped the last
    // solution ("Pivot is zero", "Ill conditioned matrix"); 0 when none did.
    int16_t FailedDof = 0;
};

// Written by SolveFrontal (codes) and DecodeDestination (position and flag).
extern FrontalSolverState Frontal;

// Solves the job's equations in SolutionOrder, reporting each step and the
// element it has reached. Needs WorkArea allocated; sets AnalysisFailed on
// failure. The scratch files are gone when it returns.
void SolveFrontal(const SolverEntryPoints& entries);

// Splits the code of the current element's i-th degree of freedom (1-based)
// into Frontal.FrontPosition and Frontal.AppearanceFlag and returns the flag:
// >= 1 first appearance of that degree of freedom (node loads, supports and
// node results are handled here), 0 or 1 eliminated after this element.
int16_t DecodeDestination(int i);
