#include "companion/report/member_extremes.h"

ComponentExtreme ExtremeAlong(const MemberLine& line)
{
    ComponentExtreme e;
    for (size_t s = 0; s < line.Stations.size(); ++s) {
        const MemberStation& station = line.Stations[s];
        if (s == 0 || station.Value > e.Max) {
            e.Max = station.Value;
            e.MaxAt = station.At;
        }
        if (s == 0 || station.Value < e.Min) {
            e.Min = station.Value;
            e.MinAt = station.At;
        }
    }
    return e;
}
