#include "input/load_case_editor.h"

#include <algorithm>
#include <string>

#include "common/pascal_text.h"
#include "input/table_editor.h"
#include "job/capacity_limits.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "platform/pc.h"
#include "profiles/profiles.h"
#include "screen/key_codes.h"
#include "screen/menu.h"
#include "screen/text.h"

namespace {

constexpr int16_t FirstUserCase = 2;
constexpr uint8_t HelpLoadCaseDelete = 12;

// The number of load cases changes the results file's record layout, so
// results made with another count no longer fit it.
void SetLoadCaseCount(int16_t count)
{
    if (JobHeader.LoadCaseCount == count) return;
    JobHeader.ResultsValid = 0;
    JobHeader.LoadCaseCount = count;
    KeepJobHeader();
}

bool IsUserCase(int c) { return c >= FirstUserCase && c <= LoadCaseLimit; }

}  // namespace

void DeleteLoadCase()
{
    Screen.HelpTopic = HelpLoadCaseDelete;
    std::string answer;
    Prompt(0, 11, 2, "Case to be deleted > ", answer);
    int16_t k = 0;
    ValInteger(answer, k);
    if (k <= 1 || k > JobHeader.LoadCaseCount || !IsUserCase(k)) return;

    if (CurrentLoadCase == k) CurrentLoadCase = static_cast<int16_t>(std::max<int>(k - 1, FirstUserCase));

    auto& elementLoads = JobHeader.ElementLoadCount;
    auto& nodeLoads = JobHeader.NodeLoadCount;
    elementLoads[static_cast<size_t>(k)] = 0;
    nodeLoads[static_cast<size_t>(k)] = 0;
    // A case that was never shown has no files: the failed erase means nothing.
    pc::FileErase(TableFileName(ElementLoadTable, k));
    pc::FileErase(TableFileName(NodeLoadTable, k));

    SetLoadCaseCount(static_cast<int16_t>(JobHeader.LoadCaseCount - 1));
    for (int c = k; c <= JobHeader.LoadCaseCount && IsUserCase(c + 1); ++c) {
        const auto from = static_cast<int16_t>(c + 1), to = static_cast<int16_t>(c);
        elementLoads[static_cast<size_t>(c)] = elementLoads[static_cast<size_t>(c + 1)];
        pc::FileRename(TableFileName(ElementLoadTable, from), TableFileName(ElementLoadTable, to));
        nodeLoads[static_cast<size_t>(c)] = nodeLoads[static_cast<size_t>(c + 1)];
        pc::FileRename(TableFileName(NodeLoadTable, from), TableFileName(NodeLoadTable, to));
    }
    const int gone = JobHeader.LoadCaseCount + 1;
    if (IsUserCase(gone)) {
        elementLoads[static_cast<size_t>(gone)] = 0;
        nodeLoads[static_cast<size_t>(gone)] = 0;
    }
    // A case shown above the new last one would be made again, empty, the
    // moment the editor shows it; its loads are now one number lower.
    if (CurrentLoadCase > JobHeader.LoadCaseCount && JobHeader.LoadCaseCount >= FirstUserCase)
        CurrentLoadCase = JobHeader.LoadCaseCount;
    KeepJobHeader();
}

void EditLoadCases(int16_t& loadKind, int16_t T, int16_t L, int16_t B, int16_t R)
{
    CurrentLoadCase = std::clamp<int16_t>(CurrentLoadCase, FirstUserCase, LoadCaseLimit);
    if (loadKind != NodeLoadTable) loadKind = ElementLoadTable;
    PushWindow(T, L, B, R, true);

    for (;;) {
        if (JobHeader.LoadCaseCount < CurrentLoadCase) SetLoadCaseCount(CurrentLoadCase);
        const auto kind = static_cast<int16_t>(loadKind);
        auto& counts = kind == ElementLoadTable ? JobHeader.ElementLoadCount : JobHeader.NodeLoadCount;
        OpenTableFile(kind, TableFileName(kind, CurrentLoadCase));
        ClearWindowInterior();
        EditTable(kind, T, L, B, R, Profile->TableHeadingBlock[static_cast<size_t>(kind)],
                  counts[static_cast<size_t>(CurrentLoadCase)]);
        CloseTableFile(kind);

        switch (Screen.LastKey) {
        case KeyEsc: return;
        case 'O': loadKind = loadKind == ElementLoadTable ? NodeLoadTable : ElementLoadTable; break;
        case 'N': CurrentLoadCase = std::min<int16_t>(static_cast<int16_t>(CurrentLoadCase + 1), LoadCaseLimit); break;
        case 'P': CurrentLoadCase = std::max<int16_t>(static_cast<int16_t>(CurrentLoadCase - 1), FirstUserCase); break;
        case 'T': DeleteLoadCase(); break;
        default: break;
        }
    }
}
