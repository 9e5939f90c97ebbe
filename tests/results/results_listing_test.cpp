// The printed results listing, byte for byte: the page heading, the three
// sections of a combination and of an envelope, the counted lines and the
// feed at the end, and a listing long enough to go on to a second page.
#include <gtest/gtest.h>

#include <string>

#include "combine/combination_job.h"
#include "results/fixed_text.h"
#include "listing/results_listing.h"

namespace {

using test::Kind;
using test::StoredValue;

const std::string Crlf{"\r\n"};

using test::Fixed;

std::string Lines(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) text += Crlf;
    return text;
}

class ResultsListingTest : public test::CombinationJob {
protected:
    ResultsListingTest()
    {
        host_.clock = pc::DateTime{1989, 3, 5, 9, 5, 0, 0};
    }

    static std::string Heading()
    {
        return std::string("\x1B\x40\x0F") + "VARDO - Version 4.00" + Crlf +
               "Skeletal structure analysis by the stiffness method" + Crlf + "Job    :  Listing" + Crlf +
               "Job No :  R-3" + Crlf + "Date   :  5/3/89" + std::string(84, ' ') + "By      : " + Crlf +
               "Time   :  9:5:0" + std::string(85, ' ') + "Page No : " + Crlf + Crlf;
    }

    // One value line of an object: factor times case 1 for components 1..n.
    static std::string ValueLine(Kind kind, int object, double factor, int components, int w, int d)
    {
        std::string line;
        for (int q = 1; q <= components; ++q) line += Fixed(factor * StoredValue(kind, object, 1, q), w, d) + " ";
        return line;
    }
};

TEST_F(ResultsListingTest, CombinationOfASmallRigid3dJobHasElevenLinesAndFeedsFortyEight)
{
    MakeJob(Rigid3dProfile, 2, 1, 1, 3);
    Define(1, "2*-1+3*1");   // 2 + 0.5 times case 1
    Combinations.CombinationCount = 1;
    ASSERT_TRUE(ComputeCombinations());
    JobHeader.JobName = "Listing";
    JobHeader.JobNumber = "R-3";
    PrintResultsListing();

    const std::string expected =
        Heading() + "Load Case > 2*-1+3*1" + Crlf + "DISPLACEMENTS" + Crlf + "Node       \xEBx          \xEBy          "
        "\xEBz          \xE9x          \xE9y          \xE9z          " + Crlf +
        "  1  " + ValueLine(Kind::Node, 1, 2.5, 6, 11, 4) + Crlf + "  2  " + ValueLine(Kind::Node, 2, 2.5, 6, 11, 4) +
        Crlf + "STRESSES" + Crlf +
        "Elem n1  n2      Fx1       Fy1       Fz1       Mx1       My1       Mz1       Fx2       Fy2       Fz2       "
        "Mx2       My2       Mz2" + Crlf +
        "  1   1   2 " + ValueLine(Kind::End1, 1, 2.5, 6, 9, 2) + ValueLine(Kind::End2, 1, 2.5, 6, 9, 2) + Crlf +
        "REACTIONS" + Crlf + "Node       Rx        Ry        Rz        Mx        My        Mz        " + Crlf +
        "  1  " + ValueLine(Kind::Support, 1, 2.5, 6, 9, 2) + Crlf + Lines(48);
    EXPECT_EQ(host_.printer, expected);
    // The widths the condensed page is there for.
    EXPECT_EQ(("  1  " + ValueLine(Kind::Node, 1, 2.5, 6, 11, 4)).size(), 77u);
    EXPECT_EQ(("  1   1   2 " + ValueLine(Kind::End1, 1, 2.5, 6, 9, 2) + ValueLine(Kind::End2, 1, 2.5, 6, 9, 2)).size(),
              132u);
}

TEST_F(ResultsListingTest, EnvelopeListsTheMaximaUnderTheFirstTextWithSupportNodesAsStored)
{
    MakeJob(Pin2dProfile, 2, 1, 2, 3);
    SetTable(SupportTable, {{"7", "F", "F"}, {"1234", "F", "F"}});
    Combinations.EnvelopeMode = true;
    Define(1, "2*1");
    Define(2, "3*1");
    Combinations.CombinationCount = 2;
    ASSERT_TRUE(ComputeCombinations());
    JobHeader.JobName = "Listing";
    JobHeader.JobNumber = "R-3";
    PrintResultsListing();

    // Case 3 is half of case 1 and case 2 twice its reverse: the maxima
    // (end 2 by its reversed sign) are case 3 everywhere.
    const std::string expected =
        Heading() + "Load Case > 2*1" + Crlf + "DISPLACEMENTS" + Crlf + "Node       \xEBx          \xEBz          " +
        Crlf + "  1  " + ValueLine(Kind::Node, 1, 0.5, 2, 11, 4) + Crlf + "  2  " +
        ValueLine(Kind::Node, 2, 0.5, 2, 11, 4) + Crlf + "STRESSES" + Crlf +
        "Elem n1  n2      Fx1       Fz1       Fx2       Fz2" + Crlf + "  1   1   2 " +
        ValueLine(Kind::End1, 1, 0.5, 2, 9, 2) + ValueLine(Kind::End2, 1, 0.5, 2, 9, 2) + Crlf + "REACTIONS" + Crlf +
        "Node       Rx        Rz        " + Crlf + "  7  " + ValueLine(Kind::Support, 1, 0.5, 2, 9, 2) + Crlf +
        "1234  " + ValueLine(Kind::Support, 2, 0.5, 2, 9, 2) + Crlf + Lines(66 + 5 - 12 - 12);
    EXPECT_EQ(host_.printer, expected);
}

TEST_F(ResultsListingTest, ALongListingBreaksThePageAfterItsSixtyFirstLine)
{
    MakeJob(Pin2dProfile, 60, 1, 1, 1);
    Define(1, "1*1");
    Combinations.CombinationCount = 1;
    ASSERT_TRUE(ComputeCombinations());
    PrintResultsListing();

    // Counted from 12, line 49 (node 46) fills the page; the next page
    // begins with its "Page No :" line as line 6.
    const auto node = [this](int j) { return Fixed(j, 3, 0) + "  " + ValueLine(Kind::Node, j, 1, 2, 11, 4); };
    const std::string pageBreak = node(46) + Crlf + Lines(10) + std::string(90, ' ') + "Page No :" + Crlf + node(47);
    EXPECT_NE(host_.printer.find(pageBreak), std::string::npos);
    EXPECT_EQ(host_.printer.find("Page No :" + Crlf), host_.printer.find(pageBreak) + pageBreak.find("Page No :"));
    // 20 more lines on the second page: the counter ends at 26.
    const std::string end = "  1  " + ValueLine(Kind::Support, 1, 1, 2, 9, 2) + Crlf + Lines(71 - 26);
    ASSERT_GE(host_.printer.size(), end.size());
    EXPECT_EQ(host_.printer.substr(host_.printer.size() - end.size()), end);
}

}  // namespace
