#include "job/capacity_limits.h"

#include "profiles/profiles.h"

int16_t NodeLimit()
{
    const int axisPoints = Profile != nullptr ? Profile->AxisPoints : 3;
    return static_cast<int16_t>(PointLimit - 1 - axisPoints);
}
