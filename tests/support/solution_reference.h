// The measures the companion's solvers are held to: a model's displacements
// solved again in long double, and how far one result lies from another
// or from that reference.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "companion/model/job_model.h"
#include "companion/model/large_model.h"
#include "companion/solve/large_analysis.h"

namespace test {

// The displacements of a model solved once more in long double by a plain
// banded elimination of the same assembled equations: the reference both
// solvers are measured against. Case lc, node n, component j at
// [lc - 1][(n - 1) DofPerNode + j - 1].
inline std::vector<std::vector<long double>> ReferenceDisplacements(const std::string& modelText)
{
    JobModel read;
    std::string refusal;
    EXPECT_TRUE(ReadModel(modelText, read, refusal, true)) << refusal;
    const LargeModel model = LargeModelOf(read);
    ModelFindings findings;
    const LargeAssembly assembly = AssembleLargeModel(model, findings);
    const SparseMatrix& a = assembly.Matrix;
    const auto n = static_cast<size_t>(a.Order);
    size_t width = 0;
    for (size_t c = 0; c < n; ++c)
        for (int k = a.ColumnStart[c]; k < a.ColumnStart[c + 1]; ++k) width = std::max(width, c - static_cast<size_t>(a.Rows[static_cast<size_t>(k)]));
    // Row k of the upper band: u[k][i - k] for i = k .. k + width.
    std::vector<std::vector<long double>> u(n, std::vector<long double>(width + 1, 0.0L));
    for (size_t c = 0; c < n; ++c)
        for (int k = a.ColumnStart[c]; k < a.ColumnStart[c + 1]; ++k) {
            const auto r = static_cast<size_t>(a.Rows[static_cast<size_t>(k)]);
            u[r][c - r] += a.Values[static_cast<size_t>(k)];
        }
    const auto cases = static_cast<size_t>(assembly.Layout.Cases);
    std::vector<std::vector<long double>> x(cases, std::vector<long double>(n));
    for (size_t lc = 0; lc < cases; ++lc)
        for (size_t i = 0; i < n; ++i) x[lc][i] = assembly.Loads[lc * n + i];
    for (size_t k = 0; k < n; ++k)
        for (size_t j = k + 1; j < n && j <= k + width; ++j) {
            const long double f = u[k][j - k] / u[k][0];
            if (f == 0.0L) continue;
            for (size_t i = j; i < n && i <= k + width; ++i) u[j][i - j] -= f * u[k][i - k];
            for (auto& b : x) b[j] -= f * b[k];
        }
    for (auto& b : x)
        for (size_t k = n; k-- > 0;) {
            long double sum = b[k];
            for (size_t i = k + 1; i < n && i <= k + width; ++i) sum -= u[k][i - k] * b[i];
            b[k] = sum / u[k][0];
        }
    const LargeLayout& l = assembly.Layout;
    std::vector<std::vector<long double>> byNode(cases, std::vector<long double>(model.Nodes.size() * static_cast<size_t>(l.PerNode), 0.0L));
    for (size_t node = 1; node <= model.Nodes.size(); ++node)
        if (l.Freedom[node] >= 0)
            for (size_t lc = 0; lc < cases; ++lc)
                for (int j = 0; j < l.PerNode; ++j)
                    byNode[lc][(node - 1) * static_cast<size_t>(l.PerNode) + static_cast<size_t>(j)] =
                        x[lc][static_cast<size_t>(l.Freedom[node] + j)];
    return byNode;
}

inline bool IsKey(const std::string& key) { return key == "node" || key == "element" || key == "node1" || key == "node2"; }

// The largest difference between two results of one case and one table,
// over that table's largest value.
inline double Disagreement(const nlohmann::json& mine, const nlohmann::json& theirs)
{
    double largest = 0.0, difference = 0.0;
    for (size_t r = 0; r < theirs.size(); ++r)
        for (const auto& [key, value] : theirs[r].items()) {
            if (IsKey(key)) continue;
            const double a = value.get<double>(), b = mine.at(r).at(key).get<double>();
            largest = std::max(largest, std::abs(a));
            difference = std::max(difference, std::abs(a - b));
        }
    return largest > 0.0 ? difference / largest : difference;
}

// The same for displacements against the reference of that case.
inline double FromReference(const nlohmann::json& displacements, const std::vector<long double>& reference)
{
    long double largest = 0.0L, difference = 0.0L;
    size_t at = 0;
    for (const nlohmann::json& row : displacements)
        for (const auto& [key, value] : row.items()) {
            if (IsKey(key)) continue;
            largest = std::max(largest, std::abs(reference[at]));
            difference = std::max(difference, std::abs(reference[at] - value.get<long double>()));
            ++at;
        }
    return static_cast<double>(largest > 0.0L ? difference / largest : difference);
}

}  // namespace test
