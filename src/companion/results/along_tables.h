// The tables along the members (along, extremes) of a job's results, for
// the sets that `vardo results` writes: every load case, one combination,
// or an envelope's max and min over its combinations.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/element_formulation.h"
#include "companion/results/member_along.h"
#include "companion/results/results_rows.h"

// The place among a station's nine values (forces then movements) of a
// column by its name: Fx .. Fz, Mx .. Mz, dx .. dz.
size_t AlongPlace(const std::string& name);

// Every member of one combination, as the along computation takes it.
using CombinedMembers = std::vector<MemberAlongInput>;

// Where the members of one combination come from: a job's results file or
// a model analysed in memory.
struct MemberSource {
    const StructureTypeProfile* Type = nullptr;   // names the components
    int32_t Elements = 0;
    // An element work area holding element e (1-based), and its end nodes.
    std::function<const ElementWorkState&(int32_t e)> Prepare;
    std::function<std::array<int32_t, 2>(int32_t e)> EndNodes;
    // Element e's end forces (the profile's order, end 1 then end 2) and
    // node n's displacements (global axes) of the combination.
    std::function<const double*(int32_t e)> EndForces;
    std::function<const double*(int32_t n)> Displacements;
    // The combination's load cases and their factors, and the element-load
    // rows of a case, by element.
    std::vector<std::pair<int, double>> Terms;
    std::function<const std::vector<std::vector<ElementLoadRow>>&(int lc)> Loads;
    // Load case 1 has each member's weight along it rather than at its nodes.
    bool WeightOnMembers = false;
    // Of a second-order analysis: the tension element e's end forces were
    // found at (compression negative); empty in first order.
    std::function<double(int32_t e)> Tension;
};

// The members of one combination: end forces and node movements as the
// source gives them, the loads of its cases scaled by their factors, and in
// second order each bending member's shape across it from its pieces.
CombinedMembers MembersOf(const MemberSource& source);

// The job's members for the combination just computed into the result
// arrays, whose terms are those of combination 1. The job is open.
CombinedMembers JobMembers();

// A table with the values it points into.
struct OwnedTable {
    TableRows Table;
    std::vector<std::vector<double>> Values;   // per set
};

// The values along one member in one set of results.
struct MemberAlongValues {
    std::vector<AlongStation> Stations;   // none when the extremes alone are asked
    std::array<AlongExtreme, 9> Extremes{};
};
// A set of results along every member, by element from 1.
using AlongSet = std::vector<MemberAlongValues>;

// One set per combination, or for an envelope the two sets max and min
// over them all (value by value: at each station, and of the extremes with
// their positions). With stations equal stations per member (0: the
// extremes alone) at the same positions in every set: each member's
// stations, its point loads and the extremes' positions of all the
// combinations. The members are worked on in parallel.
std::vector<AlongSet> AlongSets(const std::vector<CombinedMembers>& combinations, bool envelope, int stations);

// The along or extremes table of those sets, its rows the same in every
// set, its columns named by type.
OwnedTable AlongTable(const StructureTypeProfile& type, ResultsTable table, const std::vector<CombinedMembers>& combinations,
                      bool envelope, int stations);
