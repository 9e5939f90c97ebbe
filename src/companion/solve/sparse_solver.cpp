/*
 * Turns a symmetric sparse matrix into a CHOLMOD factor, judges it by its pivots and solves blocks
 * of right-hand sides with it. SolveSparse runs the whole path: it sets the loads aside,
 * factorises, solves and measures what is left of each load. SparseFactor keeps the factor between
 * calls, so its Factorise must come before a refactorisation or any solution. Its calls share one
 * CHOLMOD workspace and a view that borrows the matrix's arrays instead of copying them.
 */
#include "companion/solve/sparse_solver.h"

#include <algorithm>
#include <cmath>

#include <suitesparse/cholmod.h>

#include "analysis/frontal_solver.h"
#include "common/error_codes.h"
#include "host/companion/companion_host.h"

namespace {

// The factor's pivots, column by column of the permuted matrix: D of an
// LDL', the squared diagonal of an LL'.
std::vector<double> Pivots(const cholmod_factor& l)
{
    // Starting from zero matters when a simplicial factorisation stops early: the columns it did
    // not reach keep a zero pivot, which TestPivots then reports.
    std::vector<double> pivots(l.n, 0.0);
    const auto* x = static_cast<const double*>(l.x);
    if (l.is_super) {
        const auto* super = static_cast<const int*>(l.super);
        const auto* pi = static_cast<const int*>(l.pi);
        const auto* px = static_cast<const int*>(l.px);
        for (size_t s = 0; s < l.nsuper; ++s) {
            const int rows = pi[s + 1] - pi[s];
            for (int j = super[s]; j < super[s + 1]; ++j) {
                // A supernode is a dense block stored by columns, so its diagonal entries lie rows
                // + 1 apart. With 5 rows, the third column's is at 2 x 6 = 12 from the block's
                // start.
                const double d = x[px[s] + (j - super[s]) * (rows + 1)];
                pivots[static_cast<size_t>(j)] = d * d;
            }
        }
        return pivots;
    }
    const auto* p = static_cast<const int*>(l.p);
    const size_t minor = std::min<size_t>(l.minor, l.n);
    for (size_t j = 0; j < minor; ++j) {
        // In a simplicial factor the first entry of each column is its diagonal; an LDL' keeps D
        // there in place of the unit diagonal of L.
        const double d = x[p[j]];
        pivots[j] = l.is_ll ? d * d : d;
    }
    return pivots;
}

// The diagonal in the matrix's own row order, not the permuted order that Pivots returns;
// TestPivots matches the two.
std::vector<double> Diagonal(const SparseMatrix& a)
{
    std::vector<double> d(static_cast<size_t>(a.Order), 0.0);
    for (int j = 0; j < a.Order; ++j)
        for (int k = a.ColumnStart[static_cast<size_t>(j)]; k < a.ColumnStart[static_cast<size_t>(j) + 1]; ++k)
            if (a.Rows[static_cast<size_t>(k)] == j) d[static_cast<size_t>(j)] += a.Values[static_cast<size_t>(k)];
    return d;
}

// The findings in the order of elimination; true when none fails.
bool TestPivots(const cholmod_factor& l, const SparseMatrix& a, std::vector<PivotFinding>& findings)
{
    const std::vector<double> pivots = Pivots(l);
    const std::vector<double> diagonal = Diagonal(a);
    const auto* perm = static_cast<const int*>(l.Perm);
    for (size_t j = 0; j < l.n; ++j) {
        // Column j of the factor eliminates row perm[j] of the matrix, so findings carry the
        // caller's numbering.
        const int row = perm != nullptr ? perm[j] : static_cast<int>(j);
        const double pivot = pivots[j];
        // This comes before the division, and catches NaN, which would pass both comparisons below
        // unnoticed.
        if (pivot == 0.0 || !std::isfinite(pivot)) {
            findings.push_back({PivotIsZero, row});
            return false;
        }
        // The ratio tells how much of the diagonal elimination has cancelled: 1000 reduced to
        // 0.001 gives 1.0E6, about six digits lost.
        const double ratio = std::abs(diagonal[static_cast<size_t>(row)]) / std::abs(pivot);
        if (ratio > IllConditionedRatio) {
            findings.push_back({IllConditioned, row});
            return false;
        }
        // A negative pivot is only a warning here, so an indefinite matrix still counts as solved;
        // Refactorise is stricter and refuses it.
        if (ratio > BadlyConditionedRatio || pivot < 0.0) findings.push_back({BadlyConditioned, row});
    }
    return true;
}

// max |b - a x| / max |b|.
double Residual(const SparseMatrix& a, const double* b, const double* x)
{
    std::vector<double> r(static_cast<size_t>(a.Order));
    MultiplySymmetric(a, x, r.data());
    for (int i = 0; i < a.Order; ++i) r[static_cast<size_t>(i)] = b[i] - r[static_cast<size_t>(i)];
    return LargestRatio(r.data(), b, a.Order);
}

// Owns the CHOLMOD workspace and one factor allocated through it. Copying is barred because both
// copies would free the same factor.
struct Cholmod {
    cholmod_common c{};
    cholmod_factor* l = nullptr;
    Cholmod() { cholmod_start(&c); c.print = 0; c.error_handler = nullptr; }
    ~Cholmod()
    {
        // The factor has to go first, as freeing it uses the workspace that cholmod_finish closes.
        if (l != nullptr) cholmod_free_factor(&l, &c);
        cholmod_finish(&c);
    }
    Cholmod(const Cholmod&) = delete;
    Cholmod& operator=(const Cholmod&) = delete;

    bool Factorise(cholmod_sparse* a)
    {
        if (l != nullptr) cholmod_free_factor(&l, &c);
        l = cholmod_analyze(a, &c);
        if (l == nullptr) return false;
        cholmod_factorize(a, l, &c);
        // Not positive definite is accepted, since the pivot tests that follow find the column
        // where it failed and name its row.
        return c.status == CHOLMOD_OK || c.status == CHOLMOD_NOT_POSDEF;
    }
};

}  // namespace

// For r = (0.001, -0.002) and b = (4, -10) the result is 0.002 / 10 = 0.0002.
double LargestRatio(const double* r, const double* b, int n)
{
    double left = 0.0, load = 0.0;
    for (int i = 0; i < n; ++i) {
        left = std::max(left, std::abs(r[i]));
        load = std::max(load, std::abs(b[i]));
    }
    return load > 0.0 ? left / load : left;
}

struct SparseFactor::Factor {
    Cholmod chol;
    cholmod_sparse view{};
    size_t n = 0;
};

SparseFactor::SparseFactor() : factor_(std::make_unique<Factor>()) {}
// Defined here because unique_ptr needs the complete Factor to delete it, and the header only
// declares that type.
SparseFactor::~SparseFactor() = default;

SparseOutcome SparseFactor::Factorise(const SparseMatrix& a, const std::function<void(SparseStage)>& stageDone)
{
    SparseOutcome outcome;
    const auto n = static_cast<size_t>(a.Order);
    factor_->n = n;
    if (n == 0) {
        outcome.Solved = true;
        return outcome;
    }
    companionhost::LimitBlasThreads();
    Cholmod& chol = factor_->chol;
    cholmod_sparse& view = factor_->view;
    view.nrow = view.ncol = n;
    view.nzmax = a.Values.size();
    // The casts only satisfy CHOLMOD's non-const fields; analysis and factorisation read these
    // arrays without writing to them.
    view.p = const_cast<int*>(a.ColumnStart.data());
    view.i = const_cast<int*>(a.Rows.data());
    view.x = const_cast<double*>(a.Values.data());
    view.stype = 1;   // the upper triangle of a symmetric matrix
    view.itype = CHOLMOD_INT;
    view.xtype = CHOLMOD_REAL;
    view.dtype = CHOLMOD_DOUBLE;
    // A promise to CHOLMOD that row numbers ascend within each column; packed means a column ends
    // where the next one starts.
    view.sorted = 1;
    view.packed = 1;

    // The supernodal LL' is the fast one; a matrix it finds not positive
    // definite is factorised again as a simplicial LDL', which goes past
    // a negative pivot as the frontal elimination does and shows it.
    chol.l = cholmod_analyze(&view, &chol.c);
    stageDone(SparseStage::Ordering);
    if (chol.l == nullptr) return outcome;
    cholmod_factorize(&view, chol.l, &chol.c);
    if (chol.c.status == CHOLMOD_NOT_POSDEF) {
        // Marks the fallback alone: by default CHOLMOD may itself choose a simplicial LDL' for a
        // matrix with little work in it, and the flag then stays false.
        outcome.Ldl = true;
        chol.c.supernodal = CHOLMOD_SIMPLICIAL;
        // Leaves the factor as LDL', where D keeps its sign; an LL' would need the square root of
        // a negative pivot.
        chol.c.final_ll = 0;
        if (!chol.Factorise(&view)) return outcome;
    } else if (chol.c.status != CHOLMOD_OK) {
        return outcome;
    }
    outcome.FactorNonZeros = static_cast<int64_t>(chol.c.lnz);
    stageDone(SparseStage::Factorisation);
    outcome.Solved = TestPivots(*chol.l, a, outcome.Pivots);
    return outcome;
}

bool SparseFactor::Refactorise(const SparseMatrix& a)
{
    if (factor_->n == 0) return true;
    Cholmod& chol = factor_->chol;
    if (chol.l == nullptr) return false;
    // The new values may sit in another matrix object, so all three pointers are renewed; order
    // and entry count stay as Factorise set them.
    factor_->view.x = const_cast<double*>(a.Values.data());
    factor_->view.p = const_cast<int*>(a.ColumnStart.data());
    factor_->view.i = const_cast<int*>(a.Rows.data());
    // No new analysis is made: the ordering and the symbolic structure in chol.l are used again,
    // which is why the pattern must not change.
    cholmod_factorize(&factor_->view, chol.l, &chol.c);
    if (chol.c.status != CHOLMOD_OK || chol.l->minor != chol.l->n) return false;
    // An LDL' (the first factor fell back to one) goes past a negative pivot.
    const std::vector<double> pivots = Pivots(*chol.l);
    return std::all_of(pivots.begin(), pivots.end(), [](double d) { return d > 0.0; });
}

// Although const, it works in the shared CHOLMOD workspace, so two threads must not solve with the
// same factor at once. The solution is built in a block of its own, so x may be the same array as
// b.
bool SparseFactor::Solve(const double* b, double* x, int cases) const
{
    const size_t n = factor_->n;
    if (n == 0) return true;
    Cholmod& chol = factor_->chol;
    cholmod_dense right{};
    right.nrow = n;
    right.ncol = static_cast<size_t>(cases);
    right.nzmax = n * static_cast<size_t>(cases);
    right.d = n;
    right.x = const_cast<double*>(b);
    right.xtype = CHOLMOD_REAL;
    right.dtype = CHOLMOD_DOUBLE;
    cholmod_dense* solved = cholmod_solve(CHOLMOD_A, chol.l, &right, &chol.c);
    if (solved == nullptr) return false;
    const auto* values = static_cast<const double*>(solved->x);
    // Copied column by column because the block's leading dimension d need not equal n.
    for (size_t col = 0; col < static_cast<size_t>(cases); ++col)
        std::copy(values + col * solved->d, values + col * solved->d + n, x + col * n);
    cholmod_free_dense(&solved, &chol.c);
    return true;
}

bool SparseFactor::SolveHalf(Half half, const double* b, double* x, int cases) const
{
    const size_t n = factor_->n;
    if (n == 0) return true;
    Cholmod& chol = factor_->chol;
    if (chol.l == nullptr) return false;
    // A simplicial factor is kept as L D L' with a unit L: its halves take
    // D^1/2 with them, D positive where a is positive definite.
    std::vector<double> scale;
    if (!chol.l->is_ll) {
        if (chol.l->is_super) return false;
        const auto* p = static_cast<const int*>(chol.l->p);
        const auto* values = static_cast<const double*>(chol.l->x);
        scale.resize(n);
        for (size_t j = 0; j < n; ++j) {
            const double d = values[p[j]];
            // Written as a negation so that NaN is refused too.
            if (!(d > 0.0)) return false;
            // Dividing by the root of D makes the unit L act as L D^1/2: a pivot of 4 scales its
            // row by 0.5.
            scale[j] = 1.0 / std::sqrt(d);
        }
    }
    const size_t columns = static_cast<size_t>(cases);
    // Both steps run on this copy, which leaves x untouched if the second one fails.
    std::vector<double> work(b, b + n * columns);
    const auto scaled = [&] {
        if (scale.empty()) return;
        for (size_t col = 0; col < columns; ++col)
            for (size_t j = 0; j < n; ++j) work[col * n + j] *= scale[j];
    };
    // The right-hand sides as one block: the factor is read once for them all.
    const auto step = [&](int system) {
        cholmod_dense right{};
        right.nrow = right.d = n;
        right.ncol = columns;
        right.nzmax = n * columns;
        right.x = work.data();
        right.xtype = CHOLMOD_REAL;
        right.dtype = CHOLMOD_DOUBLE;
        cholmod_dense* solved = cholmod_solve(system, chol.l, &right, &chol.c);
        if (solved == nullptr) return false;
        for (size_t col = 0; col < columns; ++col)
            std::copy_n(static_cast<const double*>(solved->x) + col * solved->d, n, work.begin() + static_cast<std::ptrdiff_t>(col * n));
        cholmod_free_dense(&solved, &chol.c);
        return true;
    };
    // The scale is in permuted order, so it is applied between the permutation and the caller's
    // side: last in Lower, first in Upper. Lower followed by Upper gives the same solution as
    // Solve.
    if (half == Half::Lower) {
        if (!step(CHOLMOD_P) || !step(CHOLMOD_L)) return false;
        scaled();
    } else {
        scaled();
        if (!step(CHOLMOD_Lt) || !step(CHOLMOD_Pt)) return false;
    }
    std::copy(work.begin(), work.end(), x);
    return true;
}

SparseOutcome SolveSparse(const SparseMatrix& a, std::vector<double>& rhs, int cases,
                          const std::function<void(SparseStage)>& stageDone)
{
    SparseFactor factor;
    return SolveSparse(a, rhs, cases, stageDone, factor);
}

SparseOutcome SolveSparse(const SparseMatrix& a, std::vector<double>& rhs, int cases,
                          const std::function<void(SparseStage)>& stageDone, SparseFactor& factor)
{
    const auto n = static_cast<size_t>(a.Order);
    std::vector<double> b(n * static_cast<size_t>(cases), 0.0);
    // Leaves rhs all zero before anything can fail, and keeps the loads in b for the residuals.
    std::swap(b, rhs);
    SparseOutcome outcome = factor.Factorise(a, stageDone);
    // An empty system returns as solved, with no residuals and no Solution stage announced.
    if (!outcome.Solved || n == 0) return outcome;
    std::vector<double> x(b.size(), 0.0);
    if (!factor.Solve(b.data(), x.data(), cases)) {
        outcome.Solved = false;
        return outcome;
    }
    rhs = std::move(x);
    for (size_t col = 0; col < static_cast<size_t>(cases); ++col)
        outcome.Residuals.push_back(Residual(a, &b[col * n], &rhs[col * n]));
    stageDone(SparseStage::Solution);
    return outcome;
}

// Each stored entry above the diagonal serves its mirror image as well. For rows (2, 1) and (1, 3)
// with x = (1, 2), the stored 1 adds 2 to y[0] and 1 to y[1], giving (4, 7). y is cleared first,
// so it must not overlap x.
void MultiplySymmetric(const SparseMatrix& a, const double* x, double* y)
{
    std::fill(y, y + a.Order, 0.0);
    for (int j = 0; j < a.Order; ++j)
        for (int k = a.ColumnStart[static_cast<size_t>(j)]; k < a.ColumnStart[static_cast<size_t>(j) + 1]; ++k) {
            const auto i = static_cast<size_t>(a.Rows[static_cast<size_t>(k)]);
            const double v = a.Values[static_cast<size_t>(k)];
            y[i] += v * x[j];
            // A diagonal entry has no mirror image and would otherwise count twice.
            if (i != static_cast<size_t>(j)) y[j] += v * x[i];
        }
}
