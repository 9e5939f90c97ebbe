#include "companion/draw/member_stations.h"

#include "companion/draw/drawing.h"

size_t DiagramPlace(const StructureTypeProfile& profile, int component)
{
    return AlongPlace(DiagramComponents(profile)[static_cast<size_t>(component - 1)]);
}

MemberLine MemberResultLine(const LargeModel& model, const ResultSet& set, int32_t element, int component)
{
    const StructureTypeProfile& profile = *model.Profile;
    const CheckedElement& e = model.Elements[static_cast<size_t>(element - 1)];
    const size_t perNode = profile.DofPerNode, perEnd = profile.ForcesPerEnd;
    MemberLine line;
    std::array<Vector3, 2> ends{};
    for (int end = 1; end <= 2; ++end) {
        const size_t node = static_cast<size_t>(e.Nodes[static_cast<size_t>(end)] - 1);
        if ((node + 1) * perNode <= set.Displacements.size())
            ends[static_cast<size_t>(end - 1)] = NodeTranslation(profile, &set.Displacements[node * perNode]);
    }
    const size_t at = static_cast<size_t>(element - 1);
    if (at < set.Along.size() && set.Along[at].Stations.size() >= 2) {
        // The chord between the nodes' own translations, and the bending
        // away from it turned from the member's local axes.
        const std::vector<AlongStation>& along = set.Along[at].Stations;
        const MemberAxes axes = MemberAxesOf(model, element);
        const double length = along.back().X;
        const AlongMoves& first = along.front().Moves;
        const AlongMoves& last = along.back().Moves;
        const size_t place = component >= 1 ? DiagramPlace(profile, component) : 0;
        line.Straight = false;
        for (const AlongStation& s : along) {
            MemberStation station;
            station.At = length > 0 ? s.X / length : 0;
            Vector3 moved = Plus(ends[0], Times(Minus(ends[1], ends[0]), station.At));
            const Vector3* axis[3] = {&axes.X, &axes.Y, &axes.Z};
            for (size_t i = 0; i < 3; ++i)
                moved = Plus(moved, Times(*axis[i], s.Moves[i] - (first[i] + (last[i] - first[i]) * station.At)));
            station.Translation = moved;
            if (component >= 1) station.Value = place < 6 ? s.Forces[place] : s.Moves[place - 6];
            line.Stations.push_back(station);
        }
        return line;
    }
    for (int end = 1; end <= 2; ++end) {
        MemberStation station;
        station.At = end - 1;
        station.Translation = ends[static_cast<size_t>(end - 1)];
        const size_t force = (at * 2 + static_cast<size_t>(end - 1)) * perEnd + static_cast<size_t>(component - 1);
        if (component >= 1 && force < set.EndForces.size()) station.Value = end == 1 ? -set.EndForces[force] : set.EndForces[force];
        line.Stations.push_back(station);
    }
    return line;
}
