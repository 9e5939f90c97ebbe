// Elastic buckling of a model held in memory: the load factors f at which
// a combination's first-order axial forces, f times over, make the
// stiffness singular, K x = f (-KG) x, and their mode shapes. The lowest
// come from Lanczos iterations (Spectra) on the equivalent
// -KG x = (1 / f) K x, whose largest 1 / f are the lowest positive
// factors, brought to the standard form by the CHOLMOD factor of K.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "combine/combinations.h"
#include "companion/model/large_model.h"
#include "companion/solve/large_analysis.h"

constexpr int DefaultBucklingModeCount = 3;

struct BucklingMode {
    double Factor = 0.0;
    // Node n, component j (1-based) at (n - 1) PerNode + j - 1, its largest
    // translation component 1.
    std::vector<double> Shape;
};

enum class BucklingOutcome {
    Found,
    NoAxialForce,    // the type carries none (a grid)
    NoCompression,   // no member is in compression: nothing buckles
    NoPositiveFactor,   // members are, but no mode moves them across themselves
    NotFactorised,   // a pivot failed, Failed names it; K not positive definite; or the library failed
    NotConverged,
};

struct BucklingResults {
    BucklingOutcome Outcome = BucklingOutcome::NotFactorised;
    int PerNode = 0;
    std::vector<BucklingMode> Modes;   // lowest factor first
    int32_t Compressed = 0;            // members in compression
    int64_t Freedoms = 0;
    int64_t FactorNonZeros = 0;
    std::vector<StageFigures> Stages;
    FailedFreedom Failed;
};

// The lowest count buckling modes of the checked model under the
// first-order axial forces of a combination of its load cases: fewer, with
// a note on progress, where fewer factors are positive. The analysis that
// finds the forces orders and factorises the stiffness once for both. Pivot
// findings go to findings; progress lines, when progress is given, as each
// stage begins. options are the first-order analysis' (where load case 1's
// self weight goes).
BucklingResults ElasticBuckling(const LargeModel& model, const std::vector<CombinationTerm>& terms, int count,
                                ModelFindings& findings, std::ostream* progress = nullptr,
                                const AnalysisOptions& options = {});

// The lowest buckling factor of the combination, for an analysis that
// finds the combination's stiffness singular or indefinite; 0 when the
// combination has none; options as the analysis had them.
double LowestBucklingFactor(const LargeModel& model, const std::vector<CombinationTerm>& terms,
                            const AnalysisOptions& options);
