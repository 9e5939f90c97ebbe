// Shear deformation of a member (a Timoshenko member): the stiffness, the
// fixed-end forces and the movements along it with the shear term, for the
// companion's models, whose properties may give shear areas. The programs'
// members have none and are Euler-Bernoulli members.
#pragma once

#include "analysis/element_work.h"

// A property's shear areas for shear along the local y and z axes (0: none
// in that direction) and the shear modulus they go with (0: the property's
// G).
struct ShearAreas {
    double Y = 0.0, Z = 0.0;
    double Modulus = 0.0;
    bool Given() const { return Y > 0.0 || Z > 0.0; }
};

// The member in w, its section and shape in place, made a Timoshenko member
// in each bending plane across which it has a shear area. The member must
// be prismatic and rigidly connected at both ends (the companion's data
// check refuses others): its plane's coefficients then become those of the
// exact Timoshenko element, (4 + phi, 4 + phi, 2 - phi) / (1 + phi) with
// phi = 12 E I / (G As L^2), which both the stiffness and the fixed-end
// forces take.
void UseShearAreas(ElementWorkState& w, const ShearAreas& areas);
