// Equivalent end forces of one element-load row: the load shape it
// describes, the simple-beam moment diagram at seven stations, the end
// rotations it causes and the end moments that undo them.
#pragma once

#include "analysis/element_formulation.h"
#include "analysis/element_work.h"

// A transverse load that is zero on [0, a], linear from w1 at a to w2 at a+b,
// linear from w2 to w3 on the next c, and zero beyond.
struct LoadShape {
    double w1 = 0.0, w2 = 0.0, w3 = 0.0;
    double a = 0.0, b = 0.0, c = 0.0;
};

// The shape of a row on a member of the given length, the first matching
// rule winning.
LoadShape LoadShapeOf(const ElementLoadRow& row, double length, const LoadShapeRules& rules);

// A uniform load of that intensity over the whole length.
LoadShape FullLengthShape(double intensity, double length);

// How far from node 1 the shape reaches; a point load reaches its point.
double LoadExtent(const LoadShape& shape);

// Total of the shape.
double LoadTotal(const LoadShape& shape);

// The shape with every intensity multiplied by f.
LoadShape ScaledShape(const LoadShape& shape, double f);

// Simple-beam bending moment at the seven stations, and the reaction at end 1.
struct StationMoments {
    std::array<double, StationCount> M{};
    double R1 = 0.0;
};
StationMoments StationMoment(const LoadShape& shape, double length);

struct EndRotationPair {
    double Theta1 = 0.0, Theta2 = 0.0;
};
EndRotationPair EndRotations(const SectionStations& stations,
                             const std::array<double, StationCount>& moments, double length);

struct EndMomentValues {
    double M1 = 0.0, M2 = 0.0, DeltaV = 0.0;
};
EndMomentValues EndMoments(const EndRotationPair& rotations, const BendingPlane& plane, double length);

// End shears and moments of a beam in one bending plane, for the shape
// already multiplied by its direction factor.
struct BeamEndValues {
    double V1 = 0.0, V2 = 0.0, M1 = 0.0, M2 = 0.0;
};
BeamEndValues BeamFixedEnd(const LoadShape& shape, const BendingPlane& plane, double length);

// Transverse end forces of a pin-jointed member by statics, for the shape
// already multiplied by its direction factor f (total the unscaled total).
struct PinEndValues {
    double Fz1 = 0.0, Fz2 = 0.0;
};
PinEndValues PinFixedEnd(const LoadShape& scaled, double total, double f, double length);

// The fixed-end forces of the part of a load that acts along the member (or,
// in pin3d, sideways), f the direction factor of that part: the total shared
// between the ends by the lever rule about the load's centroid, which is
// what a bar of constant stiffness fixed at both ends gives them. A
// full-length uniform load goes half to each end; a point load at node 1
// all to node 1.
struct AlongMemberEnds {
    double F1 = 0.0, F2 = 0.0;
};
AlongMemberEnds AlongMemberFixedEnd(const LoadShape& shape, double f, double length);

// The local fixed-end vector of one row on the element in w.
void FixedEndForces(const ElementWorkState& w, const ElementLoadRow& row, ElementVector& local);
