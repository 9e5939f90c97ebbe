// How big a job may grow: the same in every structure type.
#pragma once

#include <cstdint>

constexpr int LoadCaseLimit = 30;        // case 1 (self weight) and cases 2..30
constexpr int FirstUserLoadCase = 2;     // case 1 has no rows of its own
constexpr int PointLimit = 3000;         // nodes, the axis origin and the axis points
constexpr int ElementLimit = 3000;       // the element order of the data check
constexpr int JobNameLimit = 30;
constexpr int JobNumberLimit = 10;
constexpr int PreparedByLimit = 20;
constexpr int JobPathLimit = 79;

struct StructureTypeProfile;

// Nodes a job of the running type may have: PointLimit less the origin and
// the profile's axis points (2996 or 2997).
int16_t NodeLimit();
// The same for a job of the given type.
int16_t NodeLimitOf(const StructureTypeProfile& type);
