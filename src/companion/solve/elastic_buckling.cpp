#include "companion/solve/elastic_buckling.h"

#include <algorithm>
#include <cmath>

#include <Spectra/SymGEigsSolver.h>

#include "companion/solve/geometric_stiffness.h"
#include "companion/solve/mode_shape.h"
#include "companion/solve/sparse_solver.h"

namespace {

// y = -KG x: the softening of the compressed members, whose largest
// eigenvalues against K are sought.
class Softening {
public:
    using Scalar = double;
    explicit Softening(const SparseMatrix& kg) : kg_(kg) {}
    int rows() const { return kg_.Order; }
    int cols() const { return kg_.Order; }
    void perform_op(const double* x, double* y) const
    {
        MultiplySymmetric(kg_, x, y);
        for (int i = 0; i < kg_.Order; ++i) y[i] = -y[i];
    }

private:
    const SparseMatrix& kg_;
};

// K x, and K^-1 x by the kept factor: the positive definite side of the
// problem, in whose inner product the Lanczos vectors are orthogonal.
class Stiffness {
public:
    using Scalar = double;
    Stiffness(const SparseMatrix& k, const SparseFactor& factor) : k_(k), factor_(factor) {}
    int rows() const { return k_.Order; }
    int cols() const { return k_.Order; }
    void perform_op(const double* x, double* y) const { MultiplySymmetric(k_, x, y); }
    void solve(const double* x, double* y) const
    {
        if (!factor_.Solve(x, y)) std::fill(y, y + k_.Order, 0.0);
    }

private:
    const SparseMatrix& k_;
    const SparseFactor& factor_;
};

}  // namespace

BucklingResults BucklingModes(const LargeModel& m, const std::vector<double>& axialForces, int count,
                              ModelFindings& findings, std::ostream* progress)
{
    BucklingResults results;
    results.PerNode = m.Profile->DofPerNode;
    if (!CarriesAxialForce(*m.Profile)) {
        results.Outcome = BucklingOutcome::NoAxialForce;
        return results;
    }
    results.Compressed = static_cast<int32_t>(std::count_if(axialForces.begin(), axialForces.end(), [](double n) { return n < 0.0; }));
    if (results.Compressed == 0) {
        results.Outcome = BucklingOutcome::NoCompression;
        return results;
    }
    StageClock watch{results.Stages, progress};
    watch.Begin("assembling the elastic and geometric stiffness of " + std::to_string(m.Elements.size()) + " elements");
    const LargeAssembly assembly = AssembleLargeModel(m, findings);
    const LargeLayout& l = assembly.Layout;
    // A held freedom does not move: its geometric terms would only find the
    // factor at which the penalty of the support gives way.
    SparseMatrix kg = AssembleGeometricStiffness(m, l, axialForces);
    const std::vector<char> held = HeldFreedoms(m, l);
    for (int j = 0; j < kg.Order; ++j)
        for (int k = kg.ColumnStart[static_cast<size_t>(j)]; k < kg.ColumnStart[static_cast<size_t>(j) + 1]; ++k)
            if (held[static_cast<size_t>(j)] != 0 || held[static_cast<size_t>(kg.Rows[static_cast<size_t>(k)])] != 0)
                kg.Values[static_cast<size_t>(k)] = 0.0;
    results.Freedoms = l.Freedoms;
    watch.End("assembly");
    if (std::all_of(kg.Values.begin(), kg.Values.end(), [](double v) { return v == 0.0; })) {
        results.Outcome = BucklingOutcome::NoPositiveFactor;
        return results;
    }

    watch.Begin("ordering " + std::to_string(l.Freedoms) + " freedoms");
    SparseFactor factor;
    const SparseOutcome outcome = factor.Factorise(assembly.Matrix, watch.SolverStages(""));
    results.FactorNonZeros = outcome.FactorNonZeros;
    results.Failed = ReportPivots(l, outcome.Pivots, findings);
    if (!outcome.Solved) return results;

    // The subspace must be larger than the modes sought and within the
    // freedoms; the factors beyond the compressed members' freedoms are not
    // positive, and are left out below.
    const int order = static_cast<int>(l.Freedoms);
    const int sought = std::min(count, order - 1);
    if (sought < 1) {
        results.Outcome = BucklingOutcome::NotConverged;
        return results;
    }
    watch.Begin("Lanczos iterations for " + std::to_string(sought) + " buckling modes");
    Softening op(kg);
    Stiffness bop(assembly.Matrix, factor);
    const int subspace = std::min(order, std::max(2 * sought + 1, sought + 20));
    Spectra::SymGEigsSolver<Softening, Stiffness, Spectra::GEigsMode::RegularInverse> eigs(op, bop, sought, subspace);
    eigs.init();
    eigs.compute(Spectra::SortRule::LargestAlge, 1000, 1e-10, Spectra::SortRule::LargestAlge);
    // What converged, largest 1 / f first. Those not positive are no
    // buckling loads, nor are those that differ from 0 only by the
    // rounding of the iterations (freedoms the axial forces do not reach).
    const Eigen::VectorXd values = eigs.eigenvalues();
    const Eigen::MatrixXd vectors = eigs.eigenvectors();
    watch.End("eigensolution");
    const double rounding = values.size() > 0 ? 1E-9 * values.cwiseAbs().maxCoeff() : 0.0;
    std::vector<double> phi(static_cast<size_t>(order), 0.0);
    for (Eigen::Index k = 0; k < values.size() && values[k] > rounding; ++k) {
        BucklingMode mode;
        mode.Factor = 1.0 / values[k];
        for (size_t i = 0; i < phi.size(); ++i) phi[i] = vectors(static_cast<Eigen::Index>(i), k);
        mode.Shape = NodeShape(m, l, phi);
        results.Modes.push_back(std::move(mode));
    }
    if (results.Modes.empty()) {
        results.Outcome = eigs.info() == Spectra::CompInfo::Successful ? BucklingOutcome::NoPositiveFactor : BucklingOutcome::NotConverged;
        return results;
    }
    if (static_cast<int>(results.Modes.size()) < count && progress != nullptr)
        *progress << "vardo: only " << results.Modes.size() << " of the " << count << " buckling modes asked for "
                  << (eigs.info() == Spectra::CompInfo::Successful ? "have a positive factor\n" : "converged\n");
    results.Outcome = BucklingOutcome::Found;
    return results;
}

BucklingResults ElasticBuckling(const LargeModel& m, const std::vector<CombinationTerm>& terms, int count,
                                ModelFindings& findings, std::ostream* progress)
{
    if (!CarriesAxialForce(*m.Profile)) {
        BucklingResults none;
        none.Outcome = BucklingOutcome::NoAxialForce;
        return none;
    }
    if (progress != nullptr) *progress << "vardo: the first-order analysis for the axial forces\n";
    const LargeResults first = AnalyseLargeModel(m, findings, progress);
    if (!first.Solved) {
        BucklingResults failed;
        failed.PerNode = m.Profile->DofPerNode;
        failed.Failed = {first.FailedNode, first.FailedComponent};
        failed.Stages = first.Stages;
        return failed;
    }
    // The stiffness is factorised again for the eigenproblem: its findings
    // are those the analysis has reported already.
    ModelFindings again;
    BucklingResults results = BucklingModes(m, MemberAxialForces(first, terms), count, again, progress);
    std::vector<StageFigures> stages;
    for (StageFigures stage : first.Stages) {
        stage.Name = "first-order " + stage.Name;
        stages.push_back(std::move(stage));
    }
    stages.insert(stages.end(), results.Stages.begin(), results.Stages.end());
    results.Stages = std::move(stages);
    return results;
}

double LowestBucklingFactor(const LargeModel& m, const std::vector<CombinationTerm>& terms)
{
    ModelFindings findings;
    const BucklingResults results = ElasticBuckling(m, terms, 1, findings);
    return results.Outcome == BucklingOutcome::Found ? results.Modes.front().Factor : 0.0;
}
