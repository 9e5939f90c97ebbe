#include "job/capacity_limits.h"

#include "profiles/profiles.h"

int16_t NodeLimitOf(const StructureTypeProfile& type) { return static_cast<int16_t>(PointLimit - 1 - type.AxisPoints); }

int16_t NodeLimit() { return Profile != nullptr ? NodeLimitOf(*Profile) : static_cast<int16_t>(PointLimit - 1 - 3); }
