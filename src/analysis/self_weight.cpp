#include "analysis/self_weight.h"

#include "analysis/element_formulation.h"

double SelfWeightAtEachEnd(const ElementWorkState& w) { return -w.Density * w.A * w.Length / 2.0; }

void SelfWeightLoads(ElementWorkState& w) {
    const double half = SelfWeightAtEachEnd(w);
    const int dofPerNode = NodeDofOf(w);
    if (dofPerNode == 0) return;
    const int vertical = w.Formulation->VerticalDof;
    w.EndForceVector.fill(0.0);
    w.EndForceVector[vertical] = half;
    w.EndForceVector[dofPerNode + vertical] = half;
}

void SelfWeightFixedEnd(const ElementWorkState& w, ElementVector& local) {
    w.Formulation->WeightFixedEndForces(w, w.Density * w.A, local);
}
