#include "companion/report/member_extremes.h"

ComponentExtreme ExtremeAlong(const LargeModel& model, const ResultSet& set, int32_t element, int component)
{
    const size_t e = static_cast<size_t>(element - 1);
    ComponentExtreme extreme;
    if (e < set.Along.size()) {
        const AlongExtreme& x = set.Along[e].Extremes[DiagramPlace(*model.Profile, component)];
        return {x.Max, x.Min, x.XMax, x.XMin};
    }
    const MemberLine line = MemberResultLine(model, set, element, component);
    const double length = MemberAxesOf(model, element).Length;
    for (size_t s = 0; s < line.Stations.size(); ++s) {
        const MemberStation& station = line.Stations[s];
        if (s == 0 || station.Value > extreme.Max) {
            extreme.Max = station.Value;
            extreme.MaxAt = station.At * length;
        }
        if (s == 0 || station.Value < extreme.Min) {
            extreme.Min = station.Value;
            extreme.MinAt = station.At * length;
        }
    }
    return extreme;
}
