#include "companion/solve/equilibrium.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "analysis/analysis_state.h"
#include "analysis/element_work.h"
#include "analysis/member_forces.h"
#include "analysis/results_file.h"
#include "analysis/run_analysis.h"
#include "analysis/support_rows.h"
#include "common/number_range.h"
#include "common/program_globals.h"
#include "common/report.h"
#include "job/element_data.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "profiles/profiles.h"

EquilibriumState Equilibrium;
const GlobalReset EquilibriumReset{Equilibrium};

namespace {

using Point = std::array<double, 3>;

}  // namespace

const TypeAxes& AxesOf(ElementType type)
{
    static const std::array<TypeAxes, 5> axes{{
        {{0, 1, 2, 3, 4, 5}, {0, 1, 2}, {1, 1, 1, -1, -1, -1}},      // rigid3d
        {{2, 3, 4, -1, -1, -1}, {0, 1, -1}, {1, -1, -1, 1, 1, 1}},  // grid2d: δz Θx Θy in the X-Y plane
        {{0, 2, 4, -1, -1, -1}, {0, 2, -1}, {1, 1, -1, 1, 1, 1}},  // rigid2d: δx δz Θy in the X-Z plane
        {{0, 1, 2, -1, -1, -1}, {0, 1, 2}, {1, 1, 1, 1, 1, 1}},   // pin3d
        {{0, 2, -1, -1, -1, -1}, {0, 2, -1}, {1, 1, 1, 1, 1, 1}}, // pin2d
    }};
    return axes[static_cast<size_t>(type)];
}

Point ModelPoint(const StructureTypeProfile& type, const std::array<double, 3>& cells)
{
    Point p{};
    const TypeAxes& axes = AxesOf(type.Element);
    for (size_t c = 0; c < 3; ++c)
        if (axes.Coordinate[c] >= 0) p[static_cast<size_t>(axes.Coordinate[c])] = cells[c];
    return p;
}

// values are one node's components in the type's order, acting at p.
void AddAtPoint(const StructureTypeProfile& type, ForceTally& tally, const Point& p, const double* values)
{
    Resultant r{};
    const TypeAxes& axes = AxesOf(type.Element);
    for (int j = 0; j < type.DofPerNode; ++j) r[static_cast<size_t>(axes.Component[j])] = axes.Sign[static_cast<size_t>(j)] * values[j];
    for (size_t k = 0; k < 3; ++k) {
        tally.Forces += std::abs(r[k]);
        tally.Moments += std::abs(r[k + 3]);
        tally.LargestForce = std::max(tally.LargestForce, std::abs(r[k]));
        tally.LargestMoment = std::max(tally.LargestMoment, std::abs(r[k + 3]));
    }
    Resultant& sum = tally.Sum;
    for (size_t k = 0; k < 3; ++k) sum[k] += r[k];
    sum[3] += r[3] + p[1] * r[2] - p[2] * r[1];
    sum[4] += r[4] + p[2] * r[0] - p[0] * r[2];
    sum[5] += r[5] + p[0] * r[1] - p[1] * r[0];
}

namespace {

void KeepingLoads(int16_t e)
{
    ElementLoadsAndStiffness(e);
    const int n = ElementDof, d = Profile->DofPerNode;
    for (int16_t lc = 1; lc <= JobHeader.LoadCaseCount && lc <= LoadCaseLimit; ++lc)
        for (int end = 1; end <= 2; ++end) {
            std::array<double, 6> values{};
            for (int j = 1; j <= d; ++j)
                values[static_cast<size_t>(j - 1)] =
                    ElementWork.ElementBlock[static_cast<size_t>(LoadVectorIndex(n, lc, (end - 1) * d + j))];
            AddAtPoint(*Profile, Equilibrium.Applied[static_cast<size_t>(lc)], ModelPoint(*Profile, EndCoordinates[static_cast<size_t>(end)]),
                values.data());
        }
    ApplySupports(e);
}

double ModelDiagonal()
{
    TableRecord row;
    return ::ModelDiagonal(JobHeader.NodeCount, [&row](int node) {
        ReadTableRecord(CoordinateTable, node, row);
        return std::array<double, 3>{CellReal(row, 1), CellReal(row, 2), CellReal(row, 3)};
    });
}

double Norm(const Resultant& r, size_t first)
{
    return std::sqrt(r[first] * r[first] + r[first + 1] * r[first + 1] + r[first + 2] * r[first + 2]);
}

std::string Line(const char* label, const Resultant& r)
{
    static const char* const names[] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
    std::string line = std::string("  ") + label;
    line.resize(16, ' ');
    char field[40];
    for (size_t k = 0; k < 6; ++k) {
        std::snprintf(field, sizeof field, " %s %13.6E", names[k], r[k]);
        line += field;
    }
    return line + "\n";
}

}  // namespace

double ModelDiagonal(int nodes, const std::function<std::array<double, 3>(int node)>& cells)
{
    Point high{-1e300, -1e300, -1e300}, low{1e300, 1e300, 1e300};
    for (int node = 1; node <= nodes; ++node) {
        const Point p = ModelPoint(*Profile, cells(node));
        for (size_t k = 0; k < 3; ++k) {
            high[k] = std::max(high[k], p[k]);
            low[k] = std::min(low[k], p[k]);
        }
    }
    double sum = 0.0;
    for (size_t k = 0; k < 3; ++k) sum += (high[k] - low[k]) * (high[k] - low[k]);
    return std::sqrt(sum);
}

SolverEntryPoints EquilibriumEntryPoints()
{
    Equilibrium = EquilibriumState{};
    return {KeepingLoads, MemberForces};
}

void AddReactions()
{
    const int16_t cases = std::min<int16_t>(JobHeader.LoadCaseCount, LoadCaseLimit);
    const std::string name = JobPath + ".R1";
    ReportError(pc::FileReset(ResultsFile, name, ResultRecordSize(), true), "", name);
    TableRecord row;
    std::array<double, 6> values{};
    for (const int16_t b : Numbers(1, JobHeader.SupportCount)) {
        ReadTableRecord(SupportTable, b, row);
        const int16_t node = CellInteger(row, 1);
        ReadTableRecord(CoordinateTable, node, row);
        const Point p = ModelPoint(*Profile, {CellReal(row, 1), CellReal(row, 2), CellReal(row, 3)});
        for (int16_t lc = 1; lc <= cases; ++lc) {
            ReadResultRecords(ReactionRecord(b, lc), values.data(), 1);
            AddAtPoint(*Profile, Equilibrium.Reactions[static_cast<size_t>(lc)], p, values.data());
        }
    }
    ReportError(pc::FileClose(ResultsFile), "", name);
}

double PrintEquilibrium(std::ostream& out) { return PrintEquilibrium(out, ModelDiagonal(), JobHeader.LoadCaseCount); }

double PrintEquilibrium(std::ostream& out, double diagonal, int loadCases)
{
    double worst = 0.0;
    const auto overDiagonal = [diagonal](double moment) { return diagonal > 0.0 ? moment / diagonal : 0.0; };
    for (int lc = 1; lc <= loadCases && lc <= LoadCaseLimit; ++lc) {
        const ForceTally& loads = Equilibrium.Applied[static_cast<size_t>(lc)];
        const ForceTally& supports = Equilibrium.Reactions[static_cast<size_t>(lc)];
        const Resultant& applied = loads.Sum;
        const Resultant& reactions = supports.Sum;
        Resultant residual{};
        for (size_t k = 0; k < 6; ++k) residual[k] = applied[k] + reactions[k];
        double load = loads.Forces + overDiagonal(loads.Moments);
        if (load == 0.0) load = std::max(supports.LargestForce, overDiagonal(supports.LargestMoment));
        const double left = std::max(Norm(residual, 0), overDiagonal(Norm(residual, 3)));
        // Reactions that balance nothing are a residual of their own size.
        const double ratio = load > 0.0 ? left / load : (left > 0.0 ? HUGE_VAL : 0.0);
        worst = std::max(worst, ratio);
        char text[64];
        std::snprintf(text, sizeof text, "  residual ratio %.3E\n", ratio);
        out << "Load case " << lc << "\n"
            << Line("applied loads", applied) << Line("reactions", reactions) << Line("residual", residual) << text;
    }
    return worst;
}
