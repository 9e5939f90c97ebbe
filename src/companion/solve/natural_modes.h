// The natural frequencies of a model held in memory: the lowest modes of
// K x = lambda M x by shift-and-invert Lanczos (Spectra) on the CHOLMOD
// factor of the stiffness the static analysis assembles, with the mass of
// mass_matrix.h; per mode its frequency, its shape, and its participation
// and effective mass along each global axis.
#pragma once

#include <array>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "companion/model/large_model.h"
#include "companion/solve/large_analysis.h"
#include "companion/solve/mass_matrix.h"

constexpr int DefaultModeCount = 6;

struct NaturalMode {
    double Frequency = 0.0;   // Hz
    double Period = 0.0;      // s
    // Along global X, Y and Z, for the shape as given below: the factor
    // that turns the shape into its part of a unit movement of the
    // supports along the axis, and the effective mass (which does not
    // depend on the shape's scale).
    std::array<double, 3> Participation{}, EffectiveMass{};
    // Node n, component j (1-based) at (n - 1) PerNode + j - 1: the shape,
    // its largest translation component 1.
    std::vector<double> Shape;
};

struct ModalResults {
    int PerNode = 0;
    std::vector<NaturalMode> Modes;
    // Along X, Y and Z: the mass on the free freedoms, which the effective
    // masses of all the modes sum to.
    std::array<double, 3> FreeMass{};
    // Whether the model moves along X, Y and Z at all.
    std::array<bool, 3> Axes{};
    int64_t Freedoms = 0;
    int64_t FactorNonZeros = 0;
    std::vector<StageFigures> Stages;
    bool Solved = false;
    FailedFreedom Failed;   // a pivot that failed the factorisation
    std::string Failure;    // why the modes were not found, when not a pivot
};

// The lowest count modes of the checked model (fewer, with a note on
// progress, when fewer freedoms carry mass). Like AnalyseLargeModel it works
// on its arguments alone: progress lines go to progress, when given, as each
// stage begins, and pivot findings to findings as that reports them.
ModalResults NaturalModes(const LargeModel& model, const MassOptions& options, int count, ModelFindings& findings,
                          std::ostream* progress = nullptr);
