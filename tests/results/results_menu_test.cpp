// The results menu in whole sessions on the pin2d example: its refusals,
// every rejected combination offered again, ESC keeping what was accepted,
// the rows the prompts open on, and the output prompt's keys.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "results/example_session.h"
#include "results/fixed_text.h"
#include "support/named_cases.h"

namespace {

using test::At;
using test::Fixed;
using test::PrintTo;

// Screen row, counted from 0, where the output tables put their "Load Case >" line; the first row
// of values is two below it.
constexpr int TableTop = 13;
const std::string Prompt1 = "Load Case Combination No 1 > ";

std::string Row(const std::vector<std::u32string>& rows, int row) { return At(rows, row, 0, 80); }

bool Shows(const std::vector<std::u32string>& rows, const std::string& text)
{
    for (size_t r = 0; r < rows.size(); ++r)
        if (Row(rows, static_cast<int>(r)).find(text) != std::string::npos) return true;
    return false;
}

class ResultsMenuSession : public ::testing::Test {
protected:
    ResultsMenuSession() : session_("pin2d", "TRUSS") {}

    // The keys must bring the program to its own end: a script that runs out while a prompt still
    // waits fails here. The number of closing ESCs in a test therefore also checks how deep in the
    // menus it was.
    headless::HeadlessResult Run(const std::string& keys)
    {
        const headless::HeadlessResult result = session_.Run(keys);
        EXPECT_EQ(result.exitCode, 0);
        EXPECT_FALSE(result.scriptRanOut);
        return result;
    }
    // Gives text to be spliced into the keys, so the screen is saved at that point of the session.
    // Shot reads it back and so has to come after Run.
    std::string Screen(const std::string& name) const { return session_.ScreenCommand(name); }
    std::vector<std::u32string> Shot(const std::string& name) const { return session_.Screen(name); }

    test::ExampleSession session_;
};

TEST_F(ResultsMenuSession, RefusedWithoutAJobWithoutAnAnalysisAndWithoutItsResultsFile)
{
    Run("<Esc>R" + Screen("nojob.txt") + "C<Esc>");
    EXPECT_TRUE(Shows(Shot("nojob.txt"), "File name not specified"));

    {
        // Opened for both reading and writing, since writing alone would empty the file; one byte
        // changes and the rest stays. The block closes the stream before the next session opens
        // the job.
        std::fstream header(session_.dir.File("TRUSS.G1"), std::ios::in | std::ios::out | std::ios::binary);
        header.seekp(237);
        header.put('\0');   // ResultsValid cleared
    }
    Run(session_.OpenKeys() + "R" + Screen("notrun.txt") + "C<Esc>");
    EXPECT_TRUE(Shows(Shot("notrun.txt"), "Analysis not carried out"));

    {
        std::fstream header(session_.dir.File("TRUSS.G1"), std::ios::in | std::ios::out | std::ios::binary);
        header.seekp(237);
        // Set back to valid, or the missing results file below would be hidden behind the refusal
        // just tested.
        header.put('\1');
    }
    std::filesystem::remove(session_.dir.File("TRUSS.R1"));
    // Reported once, and the main menu has the keyboard again.
    Run(session_.OpenKeys() + "R" + Screen("nofile.txt") + "C" + Screen("after.txt") + "<Esc>");
    EXPECT_TRUE(Shows(Shot("nofile.txt"), "File not found"));
    EXPECT_FALSE(Shows(Shot("after.txt"), "ERROR"));
    EXPECT_FALSE(Shows(Shot("after.txt"), "<L>oad cases"));
}

struct RejectedCase {
    const char* name;
    std::string text;
};

// WithParamInterface and not TestWithParam, because ResultsMenuSession already derives from Test
// and a second Test base would be ambiguous.
class RejectedCombination : public ResultsMenuSession, public ::testing::WithParamInterface<RejectedCase> {};

// The job has load cases 1 to 3.
TEST_P(RejectedCombination, IsReportedAndOfferedAgainAndNeverBecomesTheCombination)
{
    // The text 4*1 is wrong just because the job stops at case 3.
    ASSERT_EQ(session_.header.LoadCaseCount, 3);
    const std::string& text = GetParam().text;
    // C closes the box and leaves the prompt open on the same text; ESC then gives it up, and O
    // shows whether anything was kept. The last three ESCs leave the prompt, the results menu and
    // the program.
    Run(session_.OpenKeys() + "RL" + text + "<Enter>" + Screen("box.txt") + "C" + Screen("again.txt") +
        "<Esc>O" + Screen("asks.txt") + "<Esc><Esc><Esc>");
    EXPECT_TRUE(Shows(Shot("box.txt"), "Load case combination error"));
    // The prompt on row 9 shows the text from its start (a long one scrolls).
    const std::string shown = text.substr(0, 40);
    EXPECT_EQ(At(Shot("again.txt"), 10, 3, static_cast<int>(Prompt1.size() + shown.size())), Prompt1 + shown);
    // ESC kept no combination: the output asks for one.
    EXPECT_EQ(At(Shot("asks.txt"), 12, 3, static_cast<int>(Prompt1.size())), Prompt1);
}

// Joins count terms into 4 * count - 1 characters: 11 terms make 43, so that text has too many
// terms while staying under sixty characters; 15 make 59, and the six characters added to them
// below give 65.
std::string Terms(int count)
{
    std::string text = "1*1";
    for (int i = 1; i < count; ++i) text += "+1*1";
    return text;
}

// A term is case*factor, so a minus belongs to the factor: 2*-1 is accepted in the next test,
// 1*1-2*1 is not.
INSTANTIATE_TEST_SUITE_P(Texts, RejectedCombination,
                         ::testing::Values(RejectedCase{"zero_factor", "1*0"}, RejectedCase{"case_zero", "0*1"},
                                           RejectedCase{"no_factor", "1*"}, RejectedCase{"no_case", "*1"},
                                           RejectedCase{"trailing_plus", "1*1+"}, RejectedCase{"comma", "1*1,5"},
                                           RejectedCase{"minus_between_terms", "1*1-2*1"},
                                           RejectedCase{"blank", "1*1 +2*1"},
                                           RejectedCase{"case_above_count", "4*1"},
                                           RejectedCase{"two_stars", "1*2*3"},
                                           RejectedCase{"eleven_terms", Terms(11)},
                                           RejectedCase{"longer_than_sixty", Terms(15) + "+2*1.5"}),
                         test::CaseName{});

TEST_F(ResultsMenuSession, EscKeepsTheLastAcceptedCombinationAndItsResults)
{
    const std::vector<double> case2 = session_.Record(2 - 1);   // node 1, load case 2
    // After 2*-1 is accepted, one ESC leaves a new L prompt and another follows the rejected 1*0;
    // both outputs must still be 2*-1. The envelope then replaces it with 1*1.
    Run(session_.OpenKeys() + "RL2*-1<Enter>L<Esc>OS" + Screen("esc.txt") + "<Esc>L1*0<Enter>C<Esc>OS" +
        Screen("rejected.txt") + "<Esc>E1*1<Enter><Esc>OS" + Screen("envelope.txt") + "<Esc><Esc><Esc>");
    for (const char* shot : {"esc.txt", "rejected.txt"}) {
        EXPECT_NE(Row(Shot(shot), TableTop).find("Load Case > 2*-1"), std::string::npos) << shot;
        EXPECT_EQ(At(Shot(shot), TableTop + 2, 13, 11), Fixed(-case2[0], 11, 4)) << shot;
    }
    // ESC at the second prompt of an envelope, an empty slot: one combination.
    EXPECT_NE(Row(Shot("envelope.txt"), TableTop).find("Load Case > 1*1"), std::string::npos);
    EXPECT_EQ(At(Shot("envelope.txt"), TableTop + 2, 13, 11), Fixed(session_.Record(0)[0], 11, 4));
}

TEST_F(ResultsMenuSession, EachItemsPromptOpensBelowItAndTheCombinationDefinedIsDrawnWithoutAsking)
{
    // The first four prompts are left by ESC, so nothing is defined and the next item has to ask
    // again. At O the text 1*1 is entered, and D and S after it find a combination.
    Run(session_.OpenKeys() + "RL" + Screen("l.txt") + "<Esc>E" + Screen("e.txt") + "<Esc>D" + Screen("d.txt") +
        "<Esc>S" + Screen("s.txt") + "<Esc>O" + Screen("o.txt") + "1*1<Enter>" + Screen("output.txt") +
        "<Esc>D" + Screen("deflections.txt") + "<Esc>S" + Screen("forces.txt") + "<Esc><Esc><Esc>");
    const std::vector<std::pair<std::string, int>> rows{{"l.txt", 10}, {"e.txt", 11}, {"d.txt", 12},
                                                       {"s.txt", 13}, {"o.txt", 12}};
    for (const auto& [shot, row] : rows)
        EXPECT_EQ(At(Shot(shot), row, 3, static_cast<int>(Prompt1.size())), Prompt1) << shot;
    EXPECT_NE(Row(Shot("output.txt"), 14).find("<P>rinter, <S>creen or <F>ile > "), std::string::npos);
    // With 1*1 defined, the pictures ask nothing and draw it.
    for (const char* shot : {"deflections.txt", "forces.txt"}) {
        EXPECT_FALSE(Shows(Shot(shot), "Load Case Combination No")) << shot;
        EXPECT_TRUE(Shows(Shot(shot), "Load Case > 1*1")) << shot;
    }
    EXPECT_TRUE(Shows(Shot("deflections.txt"), "Plot of Deflections"));
}

struct OutputCase {
    const char* name;
    std::string key;
    bool prints, showsTables, refuses;
};

class OutputKey : public ResultsMenuSession, public ::testing::WithParamInterface<OutputCase> {};

TEST_P(OutputKey, PrintsShowsRefusesOrDoesNothing)
{
    const OutputCase& c = GetParam();
    // A refusal needs C and a table needs one more ESC. The two ESCs left cover the results menu
    // and the main menu, so the output prompt must have closed by itself, even on a key it has no
    // use for.
    const headless::HeadlessResult result = Run(session_.OpenKeys() + "RL1*1<Enter>O" + c.key +
                                                Screen("after.txt") + (c.refuses ? "C" : "") +
                                                (c.showsTables ? "<Esc>" : "") + "<Esc><Esc>");
    EXPECT_EQ(result.printer.find("DISPLACEMENTS") != std::string::npos, c.prints);
    EXPECT_EQ(Row(Shot("after.txt"), TableTop).find("Load Case > 1*1") != std::string::npos, c.showsTables);
    EXPECT_EQ(Shows(Shot("after.txt"), "Choice not available"), c.refuses);
}

// Down and Del arrive as a zero followed by scan code 80 or 83, the character codes of P and S.
// Taking the second byte for a letter would print or show the tables.
INSTANTIATE_TEST_SUITE_P(Keys, OutputKey,
                         ::testing::Values(OutputCase{"p", "p", true, false, false},
                                           OutputCase{"P", "P", true, false, false},
                                           OutputCase{"s", "s", false, true, false},
                                           OutputCase{"S", "S", false, true, false},
                                           OutputCase{"f", "f", false, false, true},
                                           OutputCase{"F", "F", false, false, true},
                                           OutputCase{"other", "x", false, false, false},
                                           OutputCase{"Down_is_scan_code_P", "<Down>", false, false, false},
                                           OutputCase{"Del_is_scan_code_S", "<Del>", false, false, false}),
                         test::CaseName{});

}  // namespace
