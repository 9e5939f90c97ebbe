// The stiffness terms of one bending plane of a member with partly
// restrained ends, shared by every type that bends.
#pragma once

#include "analysis/element_work.h"

struct BendingTerms {
    double k1 = 0.0, k2 = 0.0, k3 = 0.0;   // end moments per unit end rotation: end 1, end 2, carry-over
    double s1 = 0.0, s2 = 0.0;             // shear per unit end rotation
    double t = 0.0;                        // shear per unit transverse displacement
};

// For a uniform member with both ratios 1: 4EI/L, 4EI/L, 2EI/L, 6EI/L^2,
// 6EI/L^2, 12EI/L^3.
BendingTerms BendingTermsOf(const BendingPlane& plane, double e, double length);
