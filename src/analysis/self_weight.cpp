#include "analysis/self_weight.h"

#include "analysis/element_formulation.h"
#include "profiles/profiles.h"

double SelfWeightAtEachEnd() {
    const ElementWorkState& w = ElementWork;
    return -w.Density * w.A * w.Length / 2.0;
}

void SelfWeightLoads() {
    const ElementFormulation& f = CurrentFormulation();
    const double half = SelfWeightAtEachEnd();
    const int dofPerNode = Profile != nullptr ? Profile->DofPerNode : 0;
    if (dofPerNode == 0) return;
    ElementWork.EndForceVector.fill(0.0);
    ElementWork.EndForceVector[f.VerticalDof] = half;
    ElementWork.EndForceVector[dofPerNode + f.VerticalDof] = half;
}
