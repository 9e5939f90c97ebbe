// The stiffness equations of a model past the programs' capacity solved by
// CHOLMOD: a fill-reducing ordering, one factorisation, and every load case
// solved at once as a block of right-hand sides. The programs' tests on the
// pivots are made on the factor's diagonal against the matrix's.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

// The upper triangle of a symmetric matrix by compressed columns, 0-based.
struct SparseMatrix {
    int Order = 0;
    std::vector<int> ColumnStart;   // Order + 1 entries
    std::vector<int> Rows;
    std::vector<double> Values;
};

// A pivot the programs would report: PivotIsZero and IllConditioned fail
// the solution, BadlyConditioned only warns.
struct PivotFinding {
    int16_t Code = 0;
    int Freedom = 0;   // 0-based row of the matrix
};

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
