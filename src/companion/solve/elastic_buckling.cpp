#include "companion/solve/elastic_buckling.h"

#include <algorithm>
#include <cmath>

#include <Spectra/SymEigsSolver.h>

#include "companion/solve/geometric_stiffness.h"
#include "companion/solve/mode_shape.h"
#include "companion/solve/sparse_solver.h"

namespace {

// The problem in the standard form: with K = P' L L' P and x = P' L^-T y,
// -KG x = (1 / f) K x becomes L^-1 P (-KG) P' L^-T y = (1 / f) y, whose
// operator is symmetric, so that the Lanczos iterations need no products
// with K for their inner products.
class Softening {
public:
    using Scalar = double;
    Softening(const SparseMatrix& kg, const SparseFactor& factor) : kg_(kg), factor_(factor), t_(static_cast<size_t>(kg.Order)),
                                                                    u_(static_cast<size_t>(kg.Order)) {}
    int rows() const { return kg_.Order; }
    int cols() const { return kg_.Order; }
    void perform_op(const double* y, double* out) const
    {
        if (!Movement(y, t_.data())) return std::fill(out, out + kg_.Order, 0.0);
        MultiplySymmetric(kg_, t_.data(), u_.data());
        for (double& v : u_) v = -v;
        if (!factor_.SolveHalf(SparseFactor::Half::Lower, u_.data(), out)) std::fill(out, out + kg_.Order, 0.0);
    }
    // x = P' L^-T y, for count vectors y one after another.
    bool Movement(const double* y, double* x, int count = 1) const
    {
        return factor_.SolveHalf(SparseFactor::Half::Upper, y, x, count);
    }

private:
    const SparseMatrix& kg_;
    const SparseFactor& factor_;
    mutable std::vector<double> t_, u_;
};


// The lowest count buckling modes of the checked model under the given
// axial forces (element e at e - 1, tension positive), on the stiffness
// and its factor kept from the analysis that found the forces: fewer, with
// a note on progress, where fewer factors are positive.
void BucklingModes(const LargeModel& m, const KeptStiffness& stiffness, const std::vector<double>& axialForces, int count,
                   BucklingResults& results, StageClock& watch, std::ostream* progress)
{
    results.Compressed = static_cast<int32_t>(std::count_if(axialForces.begin(), axialForces.end(), [](double n) { return n < 0.0; }));
    if (results.Compressed == 0) {
        results.Outcome = BucklingOutcome::NoCompression;
        return;
    }
    watch.Begin("assembling the geometric stiffness of " + std::to_string(m.Elements.size()) + " elements");
    const LargeLayout& l = stiffness.Assembly.Layout;
    // A held freedom does not move: its geometric terms would only find the
    // factor at which the penalty of the support gives way.
    SparseMatrix kg = AssembleGeometricStiffness(m, l, axialForces);
    const std::vector<char> held = HeldFreedoms(m, l);
    for (int j = 0; j < kg.Order; ++j)
        for (int k = kg.ColumnStart[static_cast<size_t>(j)]; k < kg.ColumnStart[static_cast<size_t>(j) + 1]; ++k)
            if (held[static_cast<size_t>(j)] != 0 || held[static_cast<size_t>(kg.Rows[static_cast<size_t>(k)])] != 0)
                kg.Values[static_cast<size_t>(k)] = 0.0;
    watch.End("geometric stiffness");
    if (std::all_of(kg.Values.begin(), kg.Values.end(), [](double v) { return v == 0.0; })) {
        results.Outcome = BucklingOutcome::NoPositiveFactor;
        return;
    }

    // The subspace must be larger than the modes sought and within the
    // freedoms; the factors beyond the compressed members' freedoms are not
    // positive, and are left out below.
    const int order = static_cast<int>(l.Freedoms);
    const int sought = std::min(count, order - 1);
    if (sought < 1) {
        results.Outcome = BucklingOutcome::NotConverged;
        return;
    }
    watch.Begin("Lanczos iterations for " + std::to_string(sought) + " buckling modes");
    Softening op(kg, stiffness.Factor);
    // The iterations take two to three times as many products as those of
    // the natural modes of the same frame: its lowest factors come in
    // clusters (columns of many storeys alike), where the frequencies'
    // inverted squares stand apart. A larger subspace was measured to take
    // more products, not fewer.
    const int subspace = std::min(order, std::max(2 * sought + 1, sought + 20));
    Spectra::SymEigsSolver<Softening> eigs(op, sought, subspace);
    eigs.init();
    eigs.compute(Spectra::SortRule::LargestAlge, 1000, 1e-8, Spectra::SortRule::LargestAlge);
    // What converged, largest 1 / f first. Those not positive are no
    // buckling loads, nor are those that differ from 0 only by the
    // rounding of the iterations (freedoms the axial forces do not reach).
    const Eigen::VectorXd values = eigs.eigenvalues();
    const double rounding = values.size() > 0 ? 1E-9 * values.cwiseAbs().maxCoeff() : 0.0;
    Eigen::Index positive = 0;
    while (positive < values.size() && values[positive] > rounding) ++positive;
    // The movements of all the modes at once: the factor is read once.
    const Eigen::MatrixXd vectors = eigs.eigenvectors(positive);
    Eigen::MatrixXd movements(order, positive);
    const bool moved = positive > 0 && op.Movement(vectors.data(), movements.data(), static_cast<int>(positive));
    watch.End("eigensolution");
    std::vector<double> phi(static_cast<size_t>(order), 0.0);
    for (Eigen::Index k = 0; moved && k < positive; ++k) {
        BucklingMode mode;
        mode.Factor = 1.0 / values[k];
        std::copy_n(movements.col(k).data(), order, phi.begin());
        mode.Shape = NodeShape(m, l, phi);
        results.Modes.push_back(std::move(mode));
    }
    if (results.Modes.empty()) {
        results.Outcome = eigs.info() == Spectra::CompInfo::Successful ? BucklingOutcome::NoPositiveFactor : BucklingOutcome::NotConverged;
        return;
    }
    if (static_cast<int>(results.Modes.size()) < count && progress != nullptr)
        *progress << "vardo: only " << results.Modes.size() << " of the " << count << " buckling modes asked for "
                  << (eigs.info() == Spectra::CompInfo::Successful ? "have a positive factor\n" : "converged\n");
    results.Outcome = BucklingOutcome::Found;
}

}  // namespace

BucklingResults ElasticBuckling(const LargeModel& m, const std::vector<CombinationTerm>& terms, int count,
                                ModelFindings& findings, std::ostream* progress, const AnalysisOptions& options)
{
    BucklingResults results;
    results.PerNode = m.Profile->DofPerNode;
    if (!CarriesAxialForce(*m.Profile)) {
        results.Outcome = BucklingOutcome::NoAxialForce;
        return results;
    }
    if (progress != nullptr) *progress << "vardo: the first-order analysis for the axial forces\n";
    KeptStiffness stiffness;
    const LargeResults first = AnalyseLargeModel(m, findings, progress, options, &stiffness);
    for (StageFigures stage : first.Stages) {
        stage.Name = "first-order " + stage.Name;
        results.Stages.push_back(std::move(stage));
    }
    results.Freedoms = first.Freedoms;
    results.FactorNonZeros = first.FactorNonZeros;
    results.Failed = {first.FailedNode, first.FailedComponent};
    // An LDL' is what an indefinite stiffness falls back to: the structure
    // is unstable before any load, and its factor has no halves.
    if (!first.Solved || first.Ldl) return results;
    // The loads are done with; the matrix and its factor serve the
    // eigenproblem.
    std::vector<double>().swap(stiffness.Assembly.Loads);
    StageClock watch{results.Stages, progress};
    BucklingModes(m, stiffness, MemberAxialForces(first, terms), count, results, watch, progress);
    return results;
}

double LowestBucklingFactor(const LargeModel& m, const std::vector<CombinationTerm>& terms, const AnalysisOptions& options)
{
    ModelFindings findings;
    const BucklingResults results = ElasticBuckling(m, terms, 1, findings, nullptr, options);
    return results.Outcome == BucklingOutcome::Found ? results.Modes.front().Factor : 0.0;
}
