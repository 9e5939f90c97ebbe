#include "analysis/element_geometry.h"

#include "analysis/element_formulation.h"
#include "analysis/section.h"
#include "job/element_data.h"
#include "profiles/profiles.h"

void ElementGeometry(int16_t e) {
    ReadElement(e);
    ElementWorkState& w = ElementWork;
    w.EndNodes = ElementEndNodes;
    w.Property = ElementProperty;
    ReadSection(ElementProperty);
    // Ratio cells in row order: sr1y sr2y sr1z sr2z, or sr1 sr2 of the
    // one-plane types; none in the pin types.
    const int ratios = Profile != nullptr ? Profile->StiffnessRatioCount : 0;
    w.PlaneY.Ratio1 = ratios >= 2 ? EndStiffnessRatios[1] : 1.0;
    w.PlaneY.Ratio2 = ratios >= 2 ? EndStiffnessRatios[2] : 1.0;
    w.PlaneZ.Ratio1 = ratios >= 4 ? EndStiffnessRatios[3] : 1.0;
    w.PlaneZ.Ratio2 = ratios >= 4 ? EndStiffnessRatios[4] : 1.0;
    LoadEndCoordinates();
    CurrentFormulation().Axes(EndCoordinates);
}

void ElementStiffness() { CurrentFormulation().Stiffness(); }
