// The printed data listing of a rigid2d job with three load cases, byte for
// byte: heading, tables in 9-character columns, the page break inside the
// co-ordinates, the load cases, and the paper fed on at the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "listing/data_listing.h"
#include "input_fixture.h"

namespace {

const std::string Crlf{"\r\n"};

class DataListingTest : public test::InputMachine {};

TEST_F(DataListingTest, ThreeLoadCasesLineForLine)
{
    host_.clock = pc::DateTime{1989, 3, 5, 9, 5, 0, 0};
    OpenNewJob(Rigid2dProfile);
    JobHeader.JobName = "Beam";
    JobHeader.JobNumber = "B-1";
    std::vector<std::vector<std::string>> nodes;
    for (int i = 1; i <= 44; ++i) nodes.push_back({std::to_string(i), "0"});
    SetTable(CoordinateTable, nodes);
    SetTable(ElementTable, {{"1", "2", "1", "1"}, {"2", "3", "1", "1", "0", "1.0"}});
    SetTable(PropertyTable, {{"2.1E8", "78.5", "5.3E-03", "8.6E-05"}});
    SetTable(SupportTable, {{"1", "F", "F", ""}});
    SetLoads(ElementLoadTable, 2, {{"1", "-10", "0", "-10", "6"}});
    SetLoads(NodeLoadTable, 2, {{"2", "5", "", ""}});
    SetLoads(NodeLoadTable, 3, {{"3", "", "-20", "12345678"}});
    JobHeader.LoadCaseCount = 3;

    PrintJobData();

    std::string expected = std::string("\x1B@\x0F") + "VARDO - Version 4.00" + Crlf;
    const std::string& printed = host_.printer;
    const size_t noticeEnd = printed.find(Crlf, expected.size());
    ASSERT_NE(noticeEnd, std::string::npos);
    expected += printed.substr(expected.size(), noticeEnd - expected.size()) + Crlf;
    expected += "Job    :  Beam" + Crlf + "Job No :  B-1" + Crlf + "Date   :  5/3/89" + std::string(84, ' ') +
                "By      : " + Crlf + "Time   :  9:5:0" + std::string(85, ' ') + "Page No : " + Crlf + Crlf;

    // Line 14 onwards of page 1: the counter reaches 61 after node 44, and
    // the break feeds ten lines and prints the continuation heading.
    expected += "CO-ORDS" + Crlf + "No of Nodes = 44" + Crlf + "Node     x        z        " + Crlf;
    for (int i = 1; i <= 44; ++i) {
        std::string number = std::to_string(i);
        expected += std::string(3 - number.size(), ' ') + number + "      " + number +
                    std::string(9 - number.size(), ' ') + "0        " + Crlf;
    }
    for (int i = 0; i < 10; ++i) expected += Crlf;
    expected += std::string(90, ' ') + "Page No :" + Crlf;
    expected += Crlf;   // the blank line after the co-ordinates, line 7 of page 2

    expected += "ELEM NODES" + Crlf + "No of Elems = 2" + Crlf +
                "Elem     Node 1   Node 2   Prop No  Fam No   sr1      sr2      " + Crlf +
                "  1      1        2        1        1                          " + Crlf +
                "  2      2        3        1        1        0        1.0      " + Crlf + Crlf;
    expected += "ELEM PROPS" + Crlf + "No of Props = 1" + Crlf +
                "Prop No  E        Density  A        Iy1      Iy2      Iy3      Iy4      " + Crlf +
                "  1      2.1E8    78.5     5.3E-03  8.6E-05                             " + Crlf + Crlf;
    expected += "BOUN CONDS" + Crlf + "No of Nodes = 1" + Crlf + "Node     \xEBx       \xEBz       \xE9y       " +
                Crlf + "1        F        F                 " + Crlf + Crlf;
    expected += "Load Case No 2" + Crlf + "ELEM LOADS" + Crlf + "No of Elems = 1" + Crlf +
                "Elem     q1       q2       q3       q4       q5       q6       \xE1        " + Crlf +
                "1        -10      0        -10      6                                   " + Crlf + Crlf;
    expected += "NODE LOADS" + Crlf + "No of Nodes = 1" + Crlf + "Node     Px       Pz       My       " + Crlf +
                "2        5                          " + Crlf + Crlf;
    // Case 3 has no element loads: its line, then straight to its node loads.
    expected += "Load Case No 3" + Crlf + "NODE LOADS" + Crlf + "No of Nodes = 1" + Crlf +
                "Node     Px       Pz       My       " + Crlf + "3                 -20      12345678 " + Crlf + Crlf;
    // The counter stands at 40 on page 2: 71 - 40 line ends feed the paper.
    for (int i = 0; i < 31; ++i) expected += Crlf;

    EXPECT_EQ(printed, expected);
    // Line by line, for a readable difference when the bytes differ.
    size_t a = 0, b = 0;
    for (int line = 1; a < printed.size() && b < expected.size(); ++line) {
        const size_t ea = printed.find(Crlf, a), eb = expected.find(Crlf, b);
        ASSERT_EQ(printed.substr(a, ea - a), expected.substr(b, eb - b)) << "line " << line;
        a = ea + 2;
        b = eb + 2;
    }
}

TEST_F(DataListingTest, EmptyTablesPrintNothing)
{
    OpenNewJob(Pin2dProfile);
    SetTable(CoordinateTable, {{"0", "0"}});
    JobHeader.LoadCaseCount = 2;
    const size_t before = host_.printer.size();
    int16_t lines = 20;
    PrintTable(ElementTable, Profile->TableHeadingBlock[ElementTable], 0, lines);
    PrintTable(NodeLoadTable, Profile->TableHeadingBlock[NodeLoadTable], 0, lines);
    EXPECT_EQ(host_.printer.size(), before);
    EXPECT_EQ(lines, 20);
}

}  // namespace
