#include "companion/solve/mode_shape.h"

#include <algorithm>
#include <cmath>

#include "companion/solve/equilibrium.h"

std::vector<double> NodeShape(const LargeModel& model, const LargeLayout& layout, std::vector<double>& phi)
{
    const TypeAxes& axes = AxesOf(model.Profile->Element);
    const auto perNode = static_cast<size_t>(layout.PerNode);
    const size_t nodes = model.Nodes.size();
    double largest = 0.0;
    for (size_t node = 1; node <= nodes; ++node) {
        if (layout.Freedom[node] < 0) continue;
        for (size_t j = 0; j < perNode; ++j) {
            if (axes.Component[j] >= 3) continue;
            const double v = phi[static_cast<size_t>(layout.Freedom[node]) + j];
            if (std::abs(v) > std::abs(largest)) largest = v;
        }
    }
    if (largest != 0.0)
        for (double& v : phi) v /= largest;
    std::vector<double> shape(nodes * perNode, 0.0);
    for (size_t node = 1; node <= nodes; ++node)
        if (layout.Freedom[node] >= 0)
            std::copy_n(phi.begin() + layout.Freedom[node], perNode, shape.begin() + static_cast<std::ptrdiff_t>((node - 1) * perNode));
    return shape;
}
