#include "analysis/self_weight.h"

#include "analysis/element_formulation.h"

void SelfWeightLoads() {
    const ElementFormulation& f = CurrentFormulation();
    const ElementWorkState& w = ElementWork;
    const double half = -w.Density * w.A * w.Length / 2.0;
    const int dofPerNode = f.ElementDof / 2;
    ElementWork.EndForceVector.fill(0.0);
    ElementWork.EndForceVector[f.VerticalDof] = half;
    ElementWork.EndForceVector[dofPerNode + f.VerticalDof] = half;
}
