#include "companion/draw/member_stations.h"

MemberLine MemberResultLine(const LargeModel& model, const ResultSet& set, int32_t element, int component)
{
    const StructureTypeProfile& profile = *model.Profile;
    const CheckedElement& e = model.Elements[static_cast<size_t>(element - 1)];
    const size_t perNode = profile.DofPerNode, perEnd = profile.ForcesPerEnd;
    MemberLine line;
    for (int end = 1; end <= 2; ++end) {
        MemberStation station;
        station.At = end - 1;
        const size_t node = static_cast<size_t>(e.Nodes[static_cast<size_t>(end)] - 1);
        if ((node + 1) * perNode <= set.Displacements.size())
            station.Translation = NodeTranslation(profile, &set.Displacements[node * perNode]);
        const size_t at = (static_cast<size_t>(element - 1) * 2 + static_cast<size_t>(end - 1)) * perEnd +
                          static_cast<size_t>(component - 1);
        if (component >= 1 && at < set.EndForces.size()) station.Value = end == 1 ? set.EndForces[at] : -set.EndForces[at];
        line.Stations.push_back(station);
    }
    return line;
}
