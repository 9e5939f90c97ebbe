#include "companion/results/along_tables.h"

#include <algorithm>
#include <limits>
#include <thread>

#include "analysis/analysis_state.h"
#include "analysis/element_formulation.h"
#include "analysis/element_geometry.h"
#include "analysis/element_loads.h"
#include "combine/combination_state.h"
#include "common/number_range.h"
#include "host/companion/companion_host.h"
#include "job/element_data.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "profiles/profiles.h"

namespace {

// The profile's end-force components (end 1's names without their end
// number) and its translations (dx .. dz of the displacements).
std::vector<std::string> ForceNames(const StructureTypeProfile& type)
{
    std::vector<std::string> names = ComponentNames(ResultsTable::Forces, type);
    names.resize(names.size() / 2);
    for (std::string& name : names) name.pop_back();
    return names;
}
std::vector<std::string> MoveNames(const StructureTypeProfile& type)
{
    std::vector<std::string> names;
    for (const std::string& name : ComponentNames(ResultsTable::Displacements, type))
        if (name[0] == 'd') names.push_back(name);
    return names;
}

// The columns of a station and their places among the nine values.
std::vector<std::string> ColumnNames(const StructureTypeProfile& type) {
    std::vector<std::string> names = ForceNames(type);
    const std::vector<std::string> moves = MoveNames(type);
    names.insert(names.end(), moves.begin(), moves.end());
    return names;
}
std::vector<size_t> ColumnPlaces(const StructureTypeProfile& type)
{
    std::vector<size_t> places;
    for (const std::string& name : ForceNames(type)) places.push_back(AlongPlace(name));
    for (const std::string& name : MoveNames(type)) places.push_back(AlongPlace(name));
    return places;
}

// The rows of each load case that load each element.
std::vector<std::vector<std::vector<ElementLoadRow>>> CaseLoads()
{
    const size_t elements = static_cast<size_t>(std::max<int>(JobHeader.ElementCount, 0));
    std::vector<std::vector<std::vector<ElementLoadRow>>> loads(LoadCaseLimit + 1,
                                                               std::vector<std::vector<ElementLoadRow>>(elements + 1));
    for (const int16_t lc : Numbers(2, JobHeader.LoadCaseCount)) {
        const int16_t rows = JobHeader.ElementLoadCount[static_cast<size_t>(lc)];
        if (rows <= 0) continue;
        OpenTableFile(ElementLoadTable, TableFileName(ElementLoadTable, lc));
        TableRecord row;
        for (const int16_t r : Numbers(1, rows)) {
            ClearRecord(row);
            ReadTableRecord(ElementLoadTable, r, row);
            const int32_t e = CellInteger(row, 1);
            if (e >= 1 && e <= JobHeader.ElementCount) loads[static_cast<size_t>(lc)][static_cast<size_t>(e)].push_back(LoadRowOf(row, *Profile));
        }
        CloseTableFile(ElementLoadTable);
    }
    return loads;
}

// A line of load as the statics along the member take it: one shorter than
// 1E-9 (and not the member's own length) is a point load, its total at its
// start.
MemberLoad AlongLoadOf(const ElementWorkState& w, const MemberLoadLine& line)
{
    MemberLoad load;
    load.Shape = line.Shape;
    load.Direction = line.Direction;
    const LoadShape& s = line.Shape;
    load.Point = s.c == 0.0 && s.b > 0.0 && s.b < 1.0E-9 && s.b != w.Length;
    if (load.Point) load.Shape.w1 = LoadTotal(s);
    return load;
}

// The translations d (global axes, their components named by names) of a
// node in the local axes of the member in w.
AlongMoves LocalMoves(const std::vector<std::string>& names, const ElementWorkState& w, const double* d)
{
    std::array<double, 3> global{};
    bool hasY = false, hasX = false;
    for (size_t j = 0; j < names.size(); ++j)
        if (names[j][0] == 'd') {
            global[static_cast<size_t>(names[j][1] - 'x')] = d[j];
            hasY = hasY || names[j][1] == 'y';
            hasX = hasX || names[j][1] == 'x';
        }
    if (hasX && hasY) {
        AlongMoves local{};
        for (size_t i = 0; i < 3; ++i)
            for (size_t j = 0; j < 3; ++j) local[i] += w.RotationMatrix[i][j] * global[j];
        return local;
    }
    if (hasX) return {w.Cos * global[0] + w.Sin * global[2], 0.0, -w.Sin * global[0] + w.Cos * global[2]};
    return {0.0, 0.0, global[2]};
}

}  // namespace

size_t AlongPlace(const std::string& name)
{
    return static_cast<size_t>(name[1] - 'x') + (name[0] == 'M' ? 3 : name[0] == 'd' ? 6 : 0);
}

CombinedMembers MembersOf(const MemberSource& source)
{
    const std::vector<std::string> names = ComponentNames(ResultsTable::Forces, *source.Type);
    const std::vector<std::string> moveNames = ComponentNames(ResultsTable::Displacements, *source.Type);
    const size_t perEnd = names.size() / 2;
    const bool pin = std::none_of(names.begin(), names.end(), [](const std::string& n) { return n[0] == 'M'; });
    CombinedMembers members;
    for (int32_t e = 1; e <= source.Elements; ++e) {
        const ElementWorkState& w = source.Prepare(e);
        const std::array<int32_t, 2> ends = source.EndNodes(e);
        MemberAlongInput m;
        m.Length = w.Length;
        m.E = w.E;
        m.A = w.A;
        m.Pin = pin;
        m.Iy = w.PlaneY.Stations;
        if (names.size() == 12) m.Iz = w.PlaneZ.Stations;
        // Bending about y moves the member along z.
        m.ShearZ = w.PlaneY.ShearRigidity;
        m.ShearY = w.PlaneZ.ShearRigidity;
        const double* f = source.EndForces(e);
        for (size_t i = 0; i < perEnd; ++i) {
            m.End1[AlongPlace(names[i])] = f[i];
            m.End2[AlongPlace(names[i])] = f[perEnd + i];
        }
        const double* d1 = source.Displacements(ends[0]);
        const double* d2 = source.Displacements(ends[1]);
        m.Move1 = LocalMoves(moveNames, w, d1);
        m.Move2 = LocalMoves(moveNames, w, d2);
        std::vector<MemberLoadLine> lines;
        for (const auto& [lc, factor] : source.Terms) {
            MemberLoadLine line;
            if (lc == 1 && source.WeightOnMembers && WeightLoadLineOf(w, factor, line)) lines.push_back(line);
            if (lc < 2 || lc > LoadCaseLimit) continue;
            const auto& loads = source.Loads(lc);
            if (static_cast<size_t>(e) >= loads.size()) continue;
            for (const ElementLoadRow& row : loads[static_cast<size_t>(e)])
                if (MemberLoadLineOf(w, row, factor, line)) lines.push_back(line);
        }
        for (const MemberLoadLine& line : lines) m.Loads.push_back(AlongLoadOf(w, line));
        if (source.Tension && !pin) {
            // The pieces' inner freedoms from the member's end movements in
            // its own axes, as the analysis condensed them.
            ElementVector global{}, local{};
            for (size_t j = 0; j < perEnd; ++j) {
                global[j + 1] = d1[j];
                global[perEnd + j + 1] = d2[j];
            }
            w.Formulation->LocalEndForces(w, global, local);
            m.Tension = source.Tension(e);
            m.Bent = BentShapeOf(w, m.Tension, lines, local);
        }
        members.push_back(std::move(m));
    }
    return members;
}

CombinedMembers JobMembers()
{
    const auto loads = CaseLoads();
    const size_t forces = ComponentNames(ResultsTable::Forces, *Profile).size();
    const size_t perNode = ComponentNames(ResultsTable::Displacements, *Profile).size();
    MemberSource source;
    source.Type = Profile;
    source.Elements = JobHeader.ElementCount;
    source.Prepare = [](int32_t e) -> const ElementWorkState& {
        ElementGeometry(static_cast<int16_t>(e));
        return ProgramElementWork();
    };
    source.EndNodes = [](int32_t) {
        const ElementWorkState& w = ProgramElementWork();
        return std::array<int32_t, 2>{w.EndNodes[1], w.EndNodes[2]};
    };
    source.EndForces = [&](int32_t e) { return &Results.ElementResults[1 + static_cast<size_t>(e - 1) * forces]; };
    source.Displacements = [&](int32_t n) { return &Results.NodeResults[1 + static_cast<size_t>(n - 1) * perNode]; };
    for (int t = 1; t <= Combinations.TermCount[1]; ++t)
        source.Terms.emplace_back(Combinations.CombinationCase[1][static_cast<size_t>(t)],
                                  Combinations.CombinationFactor[1][static_cast<size_t>(t)]);
    source.Loads = [&](int lc) -> const std::vector<std::vector<ElementLoadRow>>& { return loads[static_cast<size_t>(lc)]; };
    return MembersOf(source);
}

std::vector<AlongSet> AlongSets(const std::vector<CombinedMembers>& combinations, bool envelope, int stations)
{
    const size_t sets = envelope ? 2 : combinations.size();
    const size_t members = combinations.empty() ? 0 : combinations.front().size();
    std::vector<AlongSet> result(sets, AlongSet(members));
    constexpr double Lowest = std::numeric_limits<double>::lowest(), Highest = std::numeric_limits<double>::max();
    const auto member = [&](size_t e) {
        std::vector<std::array<AlongExtreme, 9>> extremes;
        for (const CombinedMembers& combination : combinations) extremes.push_back(MemberExtremes(combination[e]));
        for (size_t s = 0; s < sets; ++s) {
            // An envelope's sets both hold the extremes over all its combinations.
            for (size_t k = 0; k < 9; ++k) {
                AlongExtreme x{Lowest, 0.0, Highest, 0.0};
                for (size_t c = envelope ? 0 : s; c < (envelope ? combinations.size() : s + 1); ++c) {
                    const AlongExtreme& y = extremes[c][k];
                    if (y.Max > x.Max) x.Max = y.Max, x.XMax = y.XMax;
                    if (y.Min < x.Min) x.Min = y.Min, x.XMin = y.XMin;
                }
                result[s][e].Extremes[k] = x;
            }
        }
        if (stations <= 0) return;
        std::vector<double> extra, points;
        for (size_t c = 0; c < combinations.size(); ++c) {
            for (const AlongExtreme& x : extremes[c]) extra.insert(extra.end(), {x.XMax, x.XMin});
            const std::vector<double> here = PointLoadPositions(combinations[c][e]);
            points.insert(points.end(), here.begin(), here.end());
        }
        const std::vector<double> positions = AlongPositions(combinations.front()[e].Length, stations, extra, points);
        if (!envelope) {
            for (size_t c = 0; c < combinations.size(); ++c) result[c][e].Stations = MemberAlong(combinations[c][e], positions);
            return;
        }
        std::vector<AlongStation>& most = result[0][e].Stations;
        std::vector<AlongStation>& least = result[1][e].Stations;
        for (size_t c = 0; c < combinations.size(); ++c) {
            const std::vector<AlongStation> along = MemberAlong(combinations[c][e], positions);
            if (c == 0) {
                most = least = along;
                continue;
            }
            for (size_t r = 0; r < along.size(); ++r) {
                for (size_t i = 0; i < 6; ++i) {
                    most[r].Forces[i] = std::max(most[r].Forces[i], along[r].Forces[i]);
                    least[r].Forces[i] = std::min(least[r].Forces[i], along[r].Forces[i]);
                }
                for (size_t i = 0; i < 3; ++i) {
                    most[r].Moves[i] = std::max(most[r].Moves[i], along[r].Moves[i]);
                    least[r].Moves[i] = std::min(least[r].Moves[i], along[r].Moves[i]);
                }
            }
        }
    };
    // In one piece per usable processor, each a run of members.
    const size_t pieces = std::clamp<size_t>(static_cast<size_t>(companionhost::UsableProcessors()), 1, std::max<size_t>(members, 1));
    const auto run = [&](size_t piece) {
        for (size_t e = members * piece / pieces; e < members * (piece + 1) / pieces; ++e) member(e);
    };
    std::vector<std::thread> workers;
    for (size_t piece = 1; piece < pieces; ++piece) workers.emplace_back(run, piece);
    run(0);
    for (std::thread& worker : workers) worker.join();
    return result;
}

OwnedTable AlongTable(const StructureTypeProfile& type, ResultsTable which, const std::vector<CombinedMembers>& combinations,
                      bool envelope, int stations)
{
    const std::vector<std::string> columns = ColumnNames(type);
    const std::vector<size_t> places = ColumnPlaces(type);
    const std::vector<AlongSet> sets = AlongSets(combinations, envelope, which == ResultsTable::Extremes ? 0 : stations);
    const size_t members = sets.empty() ? 0 : sets.front().size();
    OwnedTable owned;
    TableRows& t = owned.Table;
    t.Table = which;
    t.KeyNames = {"element"};
    owned.Values.resize(sets.size());
    if (which == ResultsTable::Extremes) {
        t.Name = "extremes";
        t.TextNames = {"component"};
        t.ValueNames = {"max", "xmax", "min", "xmin"};
        for (size_t e = 0; e < members; ++e)
            for (size_t k = 0; k < columns.size(); ++k) {
                t.Keys.push_back(static_cast<int64_t>(e + 1));
                t.Texts.push_back(columns[k]);
                ++t.Rows;
                for (size_t s = 0; s < sets.size(); ++s) {
                    const AlongExtreme& x = sets[s][e].Extremes[places[k]];
                    owned.Values[s].insert(owned.Values[s].end(), {x.Max, x.XMax, x.Min, x.XMin});
                }
            }
    } else {
        t.Name = "along";
        t.ValueNames = {"x"};
        t.ValueNames.insert(t.ValueNames.end(), columns.begin(), columns.end());
        for (size_t e = 0; e < members; ++e)
            for (size_t r = 0; r < sets.front()[e].Stations.size(); ++r) {
                t.Keys.push_back(static_cast<int64_t>(e + 1));
                ++t.Rows;
                for (size_t s = 0; s < sets.size(); ++s) {
                    const AlongStation& station = sets[s][e].Stations[r];
                    std::vector<double>& out = owned.Values[s];
                    out.push_back(station.X);
                    for (const size_t p : places) out.push_back(p < 6 ? station.Forces[p] : station.Moves[p - 6]);
                }
            }
    }
    t.RowStride = t.ValueNames.size();
    for (const std::vector<double>& values : owned.Values) t.CaseValues.push_back(values.data());
    return owned;
}
