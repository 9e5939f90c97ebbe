#include "companion/solve/natural_modes.h"

#include <algorithm>
#include <cmath>

#include <Spectra/SymGEigsShiftSolver.h>

#include "analysis/supports.h"
#include "companion/solve/equilibrium.h"
#include "companion/solve/mode_shape.h"

namespace {

constexpr double Pi = 3.14159265358979323846;

// y = K^-1 x by the kept factor: the operator of shift-and-invert at a
// shift of 0, which is all this uses (K alone is positive definite).
class StiffnessInverse {
public:
    using Scalar = double;
    StiffnessInverse(const SparseFactor& factor, int order) : factor_(factor), order_(order) {}
    int rows() const { return order_; }
    int cols() const { return order_; }
    void set_shift(double) {}
    void perform_op(const double* x, double* y) const
    {
        if (!factor_.Solve(x, y)) std::fill(y, y + order_, 0.0);
    }

private:
    const SparseFactor& factor_;
    int order_;
};

class MassProduct {
public:
    using Scalar = double;
    explicit MassProduct(const SparseMatrix& m) : m_(m) {}
    int rows() const { return m_.Order; }
    int cols() const { return m_.Order; }
    void perform_op(const double* x, double* y) const { MultiplySymmetric(m_, x, y); }

private:
    const SparseMatrix& m_;
};

double Dot(const std::vector<double>& a, const std::vector<double>& b)
{
    double s = 0.0;
    for (size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
    return s;
}

}  // namespace

ModalResults NaturalModes(const LargeModel& m, const MassOptions& options, int count, ModelFindings& findings,
                          std::ostream* progress)
{
    ModalResults results;
    StageClock watch{results.Stages, progress};
    const int perNode = m.Profile->DofPerNode;
    results.PerNode = perNode;
    const size_t nodes = m.Nodes.size();

    watch.Begin("assembling the stiffness and mass of " + std::to_string(m.Elements.size()) + " elements");
    const LargeAssembly assembly = AssembleLargeModel(m, findings);
    const LargeLayout& l = assembly.Layout;
    const SparseMatrix mass = AssembleMass(m, l, options);
    const auto order = static_cast<size_t>(l.Freedoms);
    results.Freedoms = l.Freedoms;
    watch.End("assembly");

    // The rigid movement along each global axis of everything the supports
    // do not hold, and which freedoms can move at all.
    const TypeAxes& axes = AxesOf(m.Profile->Element);
    const std::vector<char> held = HeldFreedoms(m, l);
    std::array<std::vector<double>, 3> rigid;
    for (size_t d = 0; d < 3; ++d) {
        rigid[d].assign(order, 0.0);
        for (size_t node = 1; node <= nodes; ++node) {
            if (l.Freedom[node] < 0) continue;
            for (int j = 0; j < perNode; ++j) {
                const auto row = static_cast<size_t>(l.Freedom[node] + j);
                if (axes.Component[static_cast<size_t>(j)] == static_cast<int>(d) && held[row] == 0) {
                    rigid[d][row] = axes.Sign[static_cast<size_t>(j)];
                    results.Axes[d] = true;
                }
            }
        }
    }
    std::vector<double> product(order, 0.0);
    for (size_t d = 0; d < 3; ++d) {
        MultiplySymmetric(mass, rigid[d].data(), product.data());
        results.FreeMass[d] = Dot(rigid[d], product);
    }
    // The modes there can be: one per free freedom that carries mass. The
    // Lanczos subspace must stay within the freedoms that carry any (the
    // rank of the mass) and be larger than the modes found in it.
    int carrying = 0, massive = 0;
    for (int j = 0; j < mass.Order; ++j)
        for (int k = mass.ColumnStart[static_cast<size_t>(j)]; k < mass.ColumnStart[static_cast<size_t>(j) + 1]; ++k)
            if (mass.Rows[static_cast<size_t>(k)] == j && mass.Values[static_cast<size_t>(k)] > 0.0) {
                ++massive;
                if (held[static_cast<size_t>(j)] == 0) ++carrying;
            }
    if (carrying == 0) {
        results.Failure = "no free freedom carries mass: give the members a density or the nodes masses";
        return results;
    }
    const int limit = std::min(carrying, massive - 1);
    if (limit < 1) {
        results.Failure = "too few freedoms carry mass for the Lanczos iterations";
        return results;
    }
    if (count > limit) {
        if (progress != nullptr)
            *progress << "vardo: only " << limit << " modes can be found: " << carrying << " of the " << order
                 << " freedoms are free and carry mass\n";
        count = limit;
    }

    watch.Begin("ordering " + std::to_string(order) + " freedoms");
    SparseFactor factor;
    const SparseOutcome outcome = factor.Factorise(assembly.Matrix, watch.SolverStages(""));
    results.FactorNonZeros = outcome.FactorNonZeros;
    results.Failed = ReportPivots(l, outcome.Pivots, findings);
    if (!outcome.Solved) return results;

    watch.Begin("Lanczos iterations for " + std::to_string(count) + " modes");
    StiffnessInverse op(factor, static_cast<int>(order));
    MassProduct bop(mass);
    const int subspace = std::min(massive, std::max(2 * count + 1, count + 20));
    Spectra::SymGEigsShiftSolver<StiffnessInverse, MassProduct, Spectra::GEigsMode::ShiftInvert> eigs(op, bop, count, subspace, 0.0);
    eigs.init();
    eigs.compute(Spectra::SortRule::LargestMagn, 1000, 1e-10, Spectra::SortRule::SmallestAlge);
    if (eigs.info() != Spectra::CompInfo::Successful) {
        watch.End("eigensolution");
        results.Failure = "the Lanczos iterations did not converge on " + std::to_string(count) + " modes";
        return results;
    }
    const Eigen::VectorXd values = eigs.eigenvalues();
    const Eigen::MatrixXd vectors = eigs.eigenvectors();
    watch.End("eigensolution");

    std::vector<double> phi(order, 0.0);
    for (Eigen::Index k = 0; k < values.size(); ++k) {
        NaturalMode mode;
        const double lambda = values[k];
        mode.Frequency = lambda > 0.0 ? std::sqrt(lambda) / (2.0 * Pi) : 0.0;
        mode.Period = mode.Frequency > 0.0 ? 1.0 / mode.Frequency : 0.0;
        for (size_t i = 0; i < order; ++i) phi[i] = vectors(static_cast<Eigen::Index>(i), k);
        mode.Shape = NodeShape(m, l, phi);
        MultiplySymmetric(mass, phi.data(), product.data());
        const double modal = Dot(phi, product);
        for (size_t d = 0; d < 3; ++d) {
            const double l1 = Dot(rigid[d], product);
            mode.Participation[d] = modal > 0.0 ? l1 / modal : 0.0;
            mode.EffectiveMass[d] = modal > 0.0 ? l1 * l1 / modal : 0.0;
        }
        results.Modes.push_back(std::move(mode));
    }
    results.Solved = true;
    return results;
}
