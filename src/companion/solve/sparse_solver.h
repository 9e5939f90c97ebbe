// The stiffness equations of a model past the programs' capacity solved by
// CHOLMOD: a fill-reducing ordering, one factorisation, and every load case
// solved at once as a block of right-hand sides. The programs' tests on the
// pivots are made on the factor's diagonal against the matrix's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

// The upper triangle of a symmetric matrix by compressed columns, 0-based.
struct SparseMatrix {
    int Order = 0;
    std::vector<int> ColumnStart;   // Order + 1 entries
    std::vector<int> Rows;
    std::vector<double> Values;
};

// y = a x for a symmetric matrix held by its upper triangle.
void MultiplySymmetric(const SparseMatrix& a, const double* x, double* y);

// A pivot the programs would report: PivotIsZero and IllConditioned fail
// the solution, BadlyConditioned only warns.
struct PivotFinding {
    int16_t Code = 0;
    int Freedom = 0;   // 0-based row of the matrix
};

// max |r| / max |b| over n values (max |r| when b is all zero): the
// residual of the equations as a ratio to the load.
double LargestRatio(const double* r, const double* b, int n);

enum class SparseStage { Ordering, Factorisation, Solution };

struct SparseOutcome {
    bool Solved = false;
    bool Ldl = false;   // the LDL' the LL' fell back to
    int64_t FactorNonZeros = 0;
    std::vector<PivotFinding> Pivots;
    // Per case: the largest entry of b - a x over the largest of b.
    std::vector<double> Residuals;
};

// Solves a x = b for the cases columns of rhs (column c at c x Order),
// which the solution replaces. stageDone is called as each stage ends.
// Not solved when a pivot fails or the library refuses the matrix; rhs is
// then all zero.
SparseOutcome SolveSparse(const SparseMatrix& a, std::vector<double>& rhs, int cases,
                          const std::function<void(SparseStage)>& stageDone);

// A factorisation kept for solving again and again (the eigenproblems):
// the ordering, the factor and the pivot tests of SolveSparse, then any
// number of solutions with the same factor.
class SparseFactor {
public:
    SparseFactor();
    ~SparseFactor();
    SparseFactor(const SparseFactor&) = delete;
    SparseFactor& operator=(const SparseFactor&) = delete;

    // Orders and factorises a, which must outlive the factor. Solved in
    // the outcome means the factor may be used; stageDone is called after
    // the ordering and after the factorisation.
    SparseOutcome Factorise(const SparseMatrix& a, const std::function<void(SparseStage)>& stageDone);
    // x := a^-1 b for cases right-hand sides of a.Order values each,
    // column after column; false (x untouched) when the library fails.
    bool Solve(const double* b, double* x, int cases = 1) const;
    // The factor of a, a matrix of the pattern factorised before (which it
    // replaces, and which must outlive the factor), on that ordering: the
    // second-order iterations change the values and never the pattern.
    // False when a is not positive definite or the library fails; the
    // factor is then not to be used.
    bool Refactorise(const SparseMatrix& a);
    // The halves of a solution with the factor of a positive definite
    // a = P' L L' P, for turning a problem b x = lambda a x into the
    // standard form: x := L^-1 P b (Lower) or x := P' L^-T b (Upper), for
    // cases right-hand sides as Solve takes them. False (x untouched) when
    // a was not found positive definite or the library fails.
    enum class Half { Lower, Upper };
    bool SolveHalf(Half half, const double* b, double* x, int cases = 1) const;

private:
    struct Factor;
    std::unique_ptr<Factor> factor_;
};

// SolveSparse on a factor the caller keeps: its ordering and factor of a
// (which must outlive it) serve the eigenproblems of the same stiffness
// after the load cases are solved.
SparseOutcome SolveSparse(const SparseMatrix& a, std::vector<double>& rhs, int cases,
                          const std::function<void(SparseStage)>& stageDone, SparseFactor& factor);
