// The data check of a model in memory looks at its rows on every processor
// in blocks, and tells of the first cell the number conversion cannot read
// as a check of one row after the other would: the earliest row, and in it
// the earliest cell, whichever block finds it first.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/error_codes.h"
#include "companion/model/job_model.h"
#include "companion/model/large_model.h"
#include "companion/model/model_generator.h"
#include "job/table_record.h"

namespace {

struct Unreadable {
    int kind;
    int loadCase;   // of a load table, 0 otherwise
    int row, cell;  // from 1
    const char* text;
};

TEST(LargeModelCheck, TheFirstUnreadableCellInTheTablesOrderIsTold)
{
    JobModel generated;
    std::string refusal;
    // 6820 members, 4400 loaded in each of load cases 2 and 3: two blocks each.
    ASSERT_TRUE(ReadModel(GenerateModel({GeneratedKind::SpaceFrame, 20, 10, 3}).dump(), generated, refusal, true)) << refusal;
    ASSERT_EQ(generated.Tables[ElementTable].size(), 6820u);
    const struct {
        const char* name;
        std::vector<Unreadable> cells;
        std::string told;
    } cases[] = {
        {"the earlier of two blocks", {{ElementTable, 0, 6500, 1, "1x"}, {ElementTable, 0, 4000, 7, "6,5"}}, "ELEM NODES Row 4000 sr1"},
        {"the earlier of two cells in a row", {{ElementTable, 0, 6000, 6, "x"}, {ElementTable, 0, 6000, 2, "2m"}}, "ELEM NODES Row 6000 Node 2"},
        {"a load case's rows", {{ElementLoadTable, 3, 4399, 3, "-"}, {ElementLoadTable, 3, 4100, 2, "1e"}},
         "Load Case > 3 ELEM LOADS Row 4100"},
    };
    for (const auto& c : cases) {
        JobModel cells = generated;
        for (const Unreadable& u : c.cells) {
            CellRows& rows = u.kind == ElementLoadTable ? cells.ElementLoads[static_cast<size_t>(u.loadCase)]
                                                        : cells.Tables[static_cast<size_t>(u.kind)];
            rows[static_cast<size_t>(u.row - 1)][static_cast<size_t>(u.cell - 1)] = u.text;
        }
        ModelFindings findings;
        EXPECT_FALSE(CheckLargeModel(cells, LargeModelOf(cells), findings)) << c.name;
        ASSERT_EQ(findings.Reports.size(), 1u) << c.name;
        EXPECT_EQ(findings.Reports[0].Code, DataError) << c.name;
        EXPECT_EQ(findings.Reports[0].Detail.substr(0, c.told.size()), c.told) << c.name << ": " << findings.Reports[0].Detail;
    }
}

}  // namespace
