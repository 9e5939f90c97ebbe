// The BOUN CONDS rows applied at the element where their node first appears.
#include <algorithm>
#include <array>

#include "analysis/first_appearance.h"
#include "analysis/results_file.h"
#include "analysis/run_analysis.h"
#include "analysis/supports.h"
#include "common/number_range.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "profiles/profiles.h"

namespace {

constexpr int NodeDofCapacity = ElementDofCapacity / 2;
using NodeConditions = std::array<SupportCondition, NodeDofCapacity + 1>;

NodeConditions ConditionsOf(const TableRecord& row, int dofPerNode) {
    NodeConditions c{};
    for (int j = 1; j <= dofPerNode && j <= NodeDofCapacity; ++j) c[j] = DecodeSupportCell(CellText(row, j + 1));
    return c;
}

// Calls act(end, conditions, row number) for each support row whose node is
// an end of the current element that first appears here.
template <typename Action>
void ForSupportsFirstAppearingHere(Action act) {
    if (JobHeader.SupportCount <= 0 || Profile == nullptr) return;
    const FirstAppearance here = FirstAppearanceOfEnds();
    if (!here.AtEnd[1] && !here.AtEnd[2]) return;   // every row belongs to another element
    const int dofPerNode = std::min<int>(Profile->DofPerNode, NodeDofCapacity);
    TableRecord row;
    for (const int16_t b : Numbers(1, JobHeader.SupportCount)) {
        ClearRecord(row);
        ReadTableRecord(SupportTable, b, row);
        const int16_t node = CellInteger(row, 1);
        for (int k = 1; k <= 2; ++k) {
            if (here.AtEnd[k] && ElementWork.EndNodes[k] == node) act(k, ConditionsOf(row, dofPerNode), b);
        }
    }
}

}  // namespace

void ApplySupports() {
    ForSupportsFirstAppearingHere([](int end, const NodeConditions& c, int16_t) {
        ApplySupportConditions(end, c.data(), Profile->DofPerNode, ElementDof, JobHeader.LoadCaseCount);
    });
}

namespace {

void WriteReaction(int end, const NodeConditions& c, int16_t row, int16_t loadCase) {
    const int dofPerNode = std::min<int>(Profile->DofPerNode, NodeDofCapacity);
    std::array<double, NodeDofCapacity> reaction{};
    for (int j = 1; j <= dofPerNode; ++j) {
        reaction[static_cast<size_t>(j - 1)] =
            SupportReaction(c[static_cast<size_t>(j)], ElementDisplacement(loadCase, (end - 1) * dofPerNode + j));
    }
    WriteResultRecords(ReactionRecord(row, loadCase), reaction.data(), 1);
}

// The support rows of the element whose reactions are being written, found
// once for all its load cases: a scan of the whole support table for every
// load case of every element would dominate the back substitution.
struct SupportMatch {
    int End = 0;
    int16_t Row = 0;
    NodeConditions Conditions{};
};
constexpr int SupportMatchLimit = 16;
struct SupportMatches {
    // What the rows were found for.
    int16_t Element = 0;
    std::array<int16_t, 3> EndNodes{};
    FirstAppearance Here;
    int Count = 0;
    bool Overflow = false;   // more rows than kept: scan for every load case
    std::array<SupportMatch, SupportMatchLimit> Match{};
};
SupportMatches Matches;

bool MatchesAreFor(int16_t e, const FirstAppearance& here) {
    return Matches.Element == e && Matches.EndNodes == ElementWork.EndNodes && Matches.Here.AtEnd == here.AtEnd;
}

void FindSupportMatches(int16_t e, const FirstAppearance& here) {
    Matches = SupportMatches{};
    Matches.Element = e;
    Matches.EndNodes = ElementWork.EndNodes;
    Matches.Here = here;
    ForSupportsFirstAppearingHere([](int end, const NodeConditions& c, int16_t b) {
        if (Matches.Count == SupportMatchLimit) {
            Matches.Overflow = true;
            return;
        }
        Matches.Match[static_cast<size_t>(Matches.Count++)] = {end, b, c};
    });
}

}  // namespace

void SupportReactions(int16_t e, int16_t loadCase) {
    // MemberForces has prepared element e and writes load case 1 first,
    // which is when its rows are looked up afresh.
    const FirstAppearance here = FirstAppearanceOfEnds();
    if (loadCase == 1 || !MatchesAreFor(e, here)) FindSupportMatches(e, here);
    if (Matches.Overflow) {
        ForSupportsFirstAppearingHere(
            [loadCase](int end, const NodeConditions& c, int16_t b) { WriteReaction(end, c, b, loadCase); });
        return;
    }
    for (int m = 0; m < Matches.Count; ++m) {
        const SupportMatch& match = Matches.Match[static_cast<size_t>(m)];
        WriteReaction(match.End, match.Conditions, match.Row, loadCase);
    }
}
