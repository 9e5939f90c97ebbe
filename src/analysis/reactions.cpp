#include "analysis/reactions.h"

#include <cmath>

#include "analysis/element_formulation.h"
#include "analysis/self_weight.h"
#include "common/pascal_text.h"

void EndForcesAtNodes(const ElementWorkState& w, const ElementVector& local, bool weightAtNodes, ElementVector& global)
{
    global = local;
    w.Formulation->LocalToGlobal(w, global);
    // The self weight never entered the end forces: it acts at the nodes.
    if (weightAtNodes) {
        const int vertical = w.Formulation->VerticalDof;
        const double half = SelfWeightAtEachEnd(w);
        global[vertical] -= half;
        global[NodeDofOf(w) + vertical] -= half;
    }
}

void SupportRowReaction(const SupportCondition* conditions, int perNode, const double* memberSum,
                        const double* nodeLoads, double* reaction)
{
    for (int j = 1; j <= perNode; ++j)
        reaction[j - 1] = conditions[j].Kind == SupportKind::Free ? 0.0 : memberSum[j - 1] - nodeLoads[j - 1];
}

bool RestraintTooStiff(const ElementWorkState& w, int end, const SupportCondition* conditions, int perNode)
{
    for (int j = 1; j <= perNode; ++j) {
        const int i = (end - 1) * perNode + j;
        if (conditions[j].Kind == SupportKind::Restrained &&
            std::abs(w.ElementBlock[TriangleIndex(i, i)]) > StiffRestraintLimit)
            return true;
    }
    return false;
}

std::string StiffRestraintDetail(int element) { return "Element " + StrInt(element, 3); }
