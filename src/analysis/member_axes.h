// Local axes of a member from its end co-ordinates, and the turning of
// element vectors between local and global axes.
#pragma once

#include "analysis/element_formulation.h"

// Space members (rigid3d, pin3d): Length, LengthXY and
// RotationMatrix. y is horizontal and z = x cross y points upwards; a
// vertical member takes y along global Y.
void SpaceMemberAxes(ElementWorkState& w, const EndPoints& ends);

// Plane members: Length, Cos and Sin from the two co-ordinates
// of the type's plane (X Y for grid2d, X Z for rigid2d and pin2d).
void PlaneMemberAxes(ElementWorkState& w, const EndPoints& ends);

// v := R-transpose v (local to global) for the triples starting at the given
// 1-based components, R = RotationMatrix.
void TripleToGlobal(const ElementWorkState& w, ElementVector& v, int first);
// v := R v (global to local) for one triple.
void TripleToLocal(const ElementWorkState& w, ElementVector& v, int first);

// The plane pair (i, j) from local (along, across) to global with the 2 x 2
// rotation [[c, s], [-s, c]], and back.
void PairToGlobal(const ElementWorkState& w, ElementVector& v, int i, int j);
void PairToLocal(const ElementWorkState& w, ElementVector& v, int i, int j);
