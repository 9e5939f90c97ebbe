// Each structure type's example job through whole sessions of its program:
// combinations and an envelope defined at the results menu, and every value
// and label of the three screen tables, page by page and column by column,
// checked against the job's results and table files read here directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "results/example_session.h"
#include "results/fixed_text.h"
#include "support/named_cases.h"

namespace {

using test::At;
using test::Fixed;
using test::PrintTo;

using Terms = std::vector<std::pair<int, double>>;
// The values also appear in the names of the saved screens, and their order is that in which
// Ctrl-PgDn goes through the tables.
enum Table { Displacements = 0, Forces = 1, Reactions = 2 };

struct SessionCase {
    const char* name;
    std::string program, job;
    pc::Adapter adapter;
};

// One {screen} of a table: which table, and its first shown row and column.
struct Shot {
    std::string file;
    Table table;
    int firstRow, firstColumn;
};

class ResultTablesSession : public ::testing::TestWithParam<SessionCase> {
protected:
    ResultTablesSession() : session_(GetParam().program, GetParam().job) {}

    int Rows(Table t) const
    {
        return t == Displacements ? session_.header.NodeCount
             : t == Forces        ? session_.header.ElementCount
                                  : session_.header.SupportCount;
    }
    // An element's forces take one column per force at end 1, then the same at end 2.
    int Columns(Table t) const
    {
        return t == Forces ? 2 * session_.profile.ForcesPerEnd : session_.profile.DofPerNode;
    }

    // The sum of the terms for one cell, from the results file's records.
    double Combined(const Terms& terms, Table t, int row, int column) const
    {
        // Records count from 0 in three blocks: nodes, element ends, supports. In the first and
        // last, the lc load cases of a row stand side by side: with 3 cases, node 2 in case 3 is
        // record 1 * 3 + 3 - 1 = 5.
        const int lc = session_.header.LoadCaseCount, nn = session_.header.NodeCount,
                  ne = session_.header.ElementCount, e = session_.profile.ForcesPerEnd;
        double a = 0.0;
        for (const auto& [L, F] : terms) {
            int32_t record = 0;
            int q = column;
            if (t == Displacements) {
                record = (row - 1) * lc + L - 1;
            } else if (t == Forces) {
                const int end = column > e ? 2 : 1;
                // Both ends of a case stand together before the next case. With 3 cases, element 2
                // in case 3 at end 2 lies 6 + 4 + 1 = 11 past the node block.
                record = nn * lc + 2 * (row - 1) * lc + 2 * (L - 1) + end - 1;
                // The column within its end: with 6 forces per end, column 8 is the second force
                // of end 2.
                q = column - (end - 1) * e;
            } else {
                record = (nn + 2 * ne + row - 1) * lc + L - 1;
            }
            a = F * session_.Record(record)[static_cast<size_t>(q - 1)] + a;
        }
        return a;
    }

    // Keys that walk the three tables from the first, leaving a screen of
    // every page of rows at every position of the four shown columns.
    std::string Walk(const std::string& tag, std::vector<Shot>& shots) const
    {
        std::string keys;
        for (const Table t : {Displacements, Forces, Reactions}) {
            const int n = Rows(t), c = Columns(t);
            // Rows and columns restart at 1 for a table without any key to bring them there, so
            // the walk relies on a newly entered table opening at its top left.
            for (int c0 = 1;;) {
                int r0 = 1;
                for (;;) {
                    const std::string file =
                        tag + "-" + std::to_string(t) + "-" + std::to_string(c0) + "-" + std::to_string(r0) + ".txt";
                    shots.push_back({file, t, r0, c0});
                    keys += session_.ScreenCommand(file);
                    if (r0 + 13 >= n) break;
                    keys += "<PgDn>";
                    // The last page is kept full rather than running past the end: of 20 rows, the
                    // first page shows 1 to 14 and the second 7 to 20.
                    r0 = std::min(r0 + 14, n - 13);
                }
                // One PgUp for each PgDn sent, so the next columns start from row 1 again. With 40
                // rows the pages begin at 1, 15 and 27, and back takes the values 1 and 15: two
                // keys.
                for (int back = 1; back < r0; back += 14) keys += "<PgUp>";
                if (c <= 4 || c0 + 3 >= c) break;
                // Four columns on, but not past the position that shows the last one: 12 columns
                // give starts 1, 5 and 9, while 6 give 1 and 3.
                const int next = std::min(c0 + 4, c - 3);
                // Right moves a single column, hence one key per step of c0.
                for (; c0 < next; ++c0) keys += "<Right>";
            }
            keys += "<Ctrl-PgDn>";
        }
        return keys;
    }

    // Every value and row label of a shot against expected(table, row, column).
    template <typename Expected>
    void Check(const Shot& shot, const std::string& title, Expected expected) const
    {
        const auto rows = session_.Screen(shot.file);
        const int top = GetParam().adapter == pc::Adapter::Cga ? 8 : 13;
        // Forces need a wider label, the element and its two nodes, which pushes the values 5
        // cells to the right.
        const int x0 = shot.table == Forces ? 18 : 13;
        EXPECT_NE(At(rows, top, 2, 65).find("Load Case > " + title), std::string::npos) << shot.file;
        const int n = Rows(shot.table), c = Columns(shot.table);
        const int elementCells = session_.profile.TableColumns[1], supportCells = session_.profile.TableColumns[3];
        for (int i = shot.firstRow; i <= std::min(shot.firstRow + 13, n); ++i) {
            const int row = top + 2 + i - shot.firstRow;
            if (shot.table == Displacements) {
                EXPECT_EQ(At(rows, row, x0 - 4, 3), Fixed(i, 3, 0)) << shot.file;
            } else if (shot.table == Forces) {
                const std::string label = Fixed(i, 3, 0) + " " +
                                          Fixed(std::stoi(session_.Cell(".G3", elementCells, i, 1)), 3, 0) + " " +
                                          Fixed(std::stoi(session_.Cell(".G3", elementCells, i, 2)), 3, 0);
                EXPECT_EQ(At(rows, row, x0 - 14, 11), label) << shot.file;
            } else {
                // The support's node is compared as stored text, left-aligned in 4 cells, and not
                // formatted as a number.
                std::string node = session_.Cell(".G5", supportCells, i, 1);
                node.resize(4, ' ');
                EXPECT_EQ(At(rows, row, x0 - 4, 4), node) << shot.file;
            }
            for (int col = shot.firstColumn; col <= std::min(shot.firstColumn + 3, c); ++col)
                EXPECT_EQ(At(rows, row, x0 + 12 * (col - shot.firstColumn), 11),
                          Fixed(expected(shot.table, i, col), 11, 4))
                    << shot.file << " row " << i << " column " << col;
        }
    }

    test::ExampleSession session_;
};

TEST_P(ResultTablesSession, TablesShowTheCombinedResultsAndTheEnvelopeMaxima)
{
    ASSERT_GE(session_.header.LoadCaseCount, 2);
    ASSERT_EQ(session_.header.ResultsValid, 1);
    const std::vector<std::pair<std::string, Terms>> combinations{
        {"1*1", {{1, 1.0}}}, {"1*1.5+2*1.5", {{1, 1.5}, {2, 1.5}}}, {"2*-1", {{2, -1.0}}}};

    std::string keys = session_.OpenKeys() + "R";
    // One list for each combination and a last one for the envelope. Walk fills them while
    // building the keys, so the checks after the run know what each file should show.
    std::vector<std::vector<Shot>> shots(combinations.size() + 1);
    for (size_t k = 0; k < combinations.size(); ++k)
        keys += "L" + combinations[k].first + "<Enter>OS" + Walk("c" + std::to_string(k), shots[k]) + "<Esc>";
    // The empty Enter at the third prompt ends the envelope's list.
    keys += "E1*1<Enter>1*-1<Enter><Enter>OS" + Walk("envelope", shots.back()) + "<Esc><Esc><Esc>";
    const headless::HeadlessResult result = session_.Run(keys, GetParam().adapter);
    EXPECT_EQ(result.exitCode, 0);
    // Stops here if the keys ran out, since the later screens would then not have been saved.
    ASSERT_FALSE(result.scriptRanOut);

    for (size_t k = 0; k < combinations.size(); ++k)
        for (const Shot& shot : shots[k])
            Check(shot, combinations[k].first, [&](Table t, int row, int column) {
                return Combined(combinations[k].second, t, row, column);
            });
    // The maxima of case 1 and its reverse: its size everywhere, but an
    // end-2 force, compared by its reversed sign, keeps the negative one.
    const int e = session_.profile.ForcesPerEnd;
    for (const Shot& shot : shots.back())
        Check(shot, "1*1", [&](Table t, int row, int column) {
            const double size = std::fabs(Combined({{1, 1.0}}, t, row, column));
            // A force of 5 at end 2 gives 5 and -5, compared as -5 and 5: the second wins and is
            // shown as stored, -5.
            return t == Forces && column > e ? -size : size;
        });
}

INSTANTIATE_TEST_SUITE_P(
    Examples, ResultTablesSession,
    ::testing::Values(SessionCase{"rigid3d", "rigid3d", "FRAME", pc::Adapter::Ega},
                      SessionCase{"grid2d", "grid2d", "GRID", pc::Adapter::Ega},
                      SessionCase{"rigid2d", "rigid2d", "PORTAL", pc::Adapter::Ega},
                      SessionCase{"pin3d", "pin3d", "TOWER", pc::Adapter::Ega},
                      SessionCase{"pin2d", "pin2d", "TRUSS", pc::Adapter::Ega},
                      SessionCase{"pin3d_cga", "pin3d", "TOWER", pc::Adapter::Cga},
                      SessionCase{"rigid3d_hercules", "rigid3d", "FRAME", pc::Adapter::Hercules}),
    test::CaseName{});

}  // namespace
