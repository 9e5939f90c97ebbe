#include "companion/solve/member_load_line.h"

#include "analysis/element_formulation.h"
#include "analysis/self_weight.h"
#include "companion/solve/equilibrium.h"

bool MemberLoadLineOf(const ElementWorkState& w, const LoadShape& shape, const ElementVector& fixedEnd, double factor,
                      MemberLoadLine& line)
{
    const double total = LoadTotal(shape);
    if (total == 0.0) return false;
    // The end forces' components are the node's, in its order: the forces
    // among them give the direction by their totals over both ends.
    const TypeAxes& axes = AxesOf(w.Type->Element);
    const int perEnd = NodeDofOf(w);
    line.Direction = {};
    for (int j = 0; j < perEnd; ++j) {
        const int component = axes.Component[static_cast<size_t>(j)];
        if (component >= 0 && component < 3)
            line.Direction[static_cast<size_t>(component)] = (fixedEnd[j + 1] + fixedEnd[j + 1 + perEnd]) / total;
    }
    line.Shape = ScaledShape(shape, factor);
    return true;
}

bool MemberLoadLineOf(const ElementWorkState& w, const ElementLoadRow& row, double factor, MemberLoadLine& line)
{
    const ElementFormulation& formulation = *w.Formulation;
    ElementVector v{};
    formulation.FixedEndForces(w, row, v);
    return MemberLoadLineOf(w, LoadShapeOf(row, w.Length, formulation.LoadRules), v, factor, line);
}

bool WeightLoadLineOf(const ElementWorkState& w, double factor, MemberLoadLine& line)
{
    ElementVector v{};
    SelfWeightFixedEnd(w, v);
    return MemberLoadLineOf(w, FullLengthShape(w.Density * w.A, w.Length), v, factor, line);
}
