#include "companion/model/held_translations.h"

#include <string_view>

#include "analysis/supports.h"
#include "companion/model/cell_text.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "profiles/profiles.h"

namespace {

constexpr char Delta = '\xEB';   // the translations' headings begin with δ

std::string FreedomName(int component)
{
    return Cp437ToUtf8Text(std::string(Profile->DisplacementHeadings[static_cast<size_t>(component - 1)]));
}

bool Holds(const std::string& cell)
{
    const SupportCondition condition = DecodeSupportCell(cell);
    return condition.Kind == SupportKind::Restrained || (condition.Kind == SupportKind::Spring && condition.Value != 0.0);
}

}  // namespace

CellRows JobSupportRows()
{
    CellRows rows;
    const int cells = Profile->TableColumns[SupportTable];
    for (int16_t r = 1; r <= JobHeader.SupportCount; ++r) {
        TableRecord record;
        ReadTableRecord(SupportTable, r, record);
        std::vector<std::string> row;
        for (int c = 1; c <= cells; ++c) row.push_back(CellText(record, c));
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<int> UnheldTranslations(const CellRows& supports)
{
    std::vector<int> unheld;
    for (int component = 1; component <= Profile->DofPerNode; ++component) {
        if (Profile->DisplacementHeadings[static_cast<size_t>(component - 1)].front() != Delta) continue;
        bool held = false;
        for (const auto& row : supports)
            held = held || (static_cast<size_t>(component) < row.size() && Holds(row[static_cast<size_t>(component)]));
        if (!held) unheld.push_back(component);
    }
    return unheld;
}

std::string UnheldTranslationText(int component)
{
    const std::string name = FreedomName(component);
    // The heading is δ and the axis letter.
    const std::string axis(std::string_view(Profile->DisplacementHeadings[static_cast<size_t>(component - 1)]).substr(1));
    return "no support holds " + name + "; the whole structure is free to move along " + axis;
}

std::string FreeFreedomText(int32_t node, int component)
{
    return "node " + std::to_string(node) + ", " + FreedomName(component) +
           ": free to move; add a support or a member that holds it";
}
