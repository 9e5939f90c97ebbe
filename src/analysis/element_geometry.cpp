#include "analysis/element_geometry.h"

#include "analysis/analysis_state.h"
#include "analysis/element_formulation.h"
#include "analysis/section.h"
#include "job/element_data.h"

void ElementGeometry(int16_t e) {
    ReadElement(e);
    ElementWorkState& w = ProgramElementWork();
    w.EndNodes = ElementEndNodes;
    w.Property = ElementProperty;
    ReadSection(ElementProperty);
    LoadEndCoordinates();
    ElementShape(w, EndStiffnessRatios, EndCoordinates);
}

void ElementShape(ElementWorkState& w, const std::array<double, EndStiffnessRatioLimit + 1>& ratioCells,
                  const EndPoints& ends) {
    // Ratio cells in row order: sr1y sr2y sr1z sr2z, or sr1 sr2 of the
    // one-plane types; none in the pin types.
    const int ratios = w.Type != nullptr ? w.Type->StiffnessRatioCount : 0;
    w.PlaneY.Ratio1 = ratios >= 2 ? ratioCells[1] : 1.0;
    w.PlaneY.Ratio2 = ratios >= 2 ? ratioCells[2] : 1.0;
    w.PlaneZ.Ratio1 = ratios >= 4 ? ratioCells[3] : 1.0;
    w.PlaneZ.Ratio2 = ratios >= 4 ? ratioCells[4] : 1.0;
    w.Formulation->Axes(w, ends);
}

void ElementStiffness(ElementWorkState& w) { w.Formulation->Stiffness(w); }
