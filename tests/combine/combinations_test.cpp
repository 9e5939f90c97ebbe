// Combination texts parsed into terms, and the sums, envelopes and drawing
// scales computed from a results file of known values.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combine/combination_job.h"
#include "support/named_cases.h"

namespace {

using test::Kind;
using test::StoredValue;
using test::PrintTo;

// One text for the parser with the terms it must yield, each a load case and its factor, in the
// order they stand in the text.
struct ParseCase {
    const char* name;
    std::string text;
    std::vector<std::pair<int, double>> terms;   // empty: rejected
};

// Joins count copies of term with plus signs; the first copy is laid down before the loop, so a
// count below 1 still gives one.
std::string Repeated(const std::string& term, int count)
{
    std::string text = term;
    for (int i = 1; i < count; ++i) text += "+" + term;
    return text;
}

// The parser checks case numbers against the job header, so each text meets a job of three cases:
// 3 is the highest it may name and 4*1 fails. The reset on both sides keeps the global job and
// slots from reaching other tests.
class ParseCombinationTest : public ::testing::TestWithParam<ParseCase> {
protected:
    ParseCombinationTest()
    {
        ResetProgramState();
        JobPath = "JOB";
        JobHeader.LoadCaseCount = 3;
    }
    ~ParseCombinationTest() override { ResetProgramState(); }
};

TEST_P(ParseCombinationTest, AcceptsWellFormedTextsAndLeavesTheSlotAloneOtherwise)
{
    const ParseCase& c = GetParam();
    // Fills the slot first, so that a rejected text has something to spoil. 1*1+ begins with a
    // valid term; a parser that stored terms as it read them would leave case 1 here instead of
    // case 3 with factor 2.
    ASSERT_TRUE(ParseCombination(1, "3*2"));
    const bool accepted = ParseCombination(1, c.text);
    EXPECT_EQ(accepted, !c.terms.empty());
    const std::string expectedText = accepted ? c.text : "3*2";
    const auto expectedTerms = accepted ? c.terms : std::vector<std::pair<int, double>>{{3, 2.0}};
    // The text is kept as typed, not rebuilt from its terms: 03*.25+1*2. keeps its leading zero
    // and bare points.
    EXPECT_EQ(Combinations.CombinationText[1], expectedText);
    // Must hold before the loop, which runs over the expected terms and would otherwise read slots
    // the parser did not fill.
    ASSERT_EQ(Combinations.TermCount[1], static_cast<int>(expectedTerms.size()));
    for (size_t l = 0; l < expectedTerms.size(); ++l) {
        // Terms are numbered from 1 in the slot but from 0 in the expected list.
        EXPECT_EQ(Combinations.CombinationCase[1][l + 1], expectedTerms[l].first) << "term " << l + 1;
        EXPECT_EQ(Combinations.CombinationFactor[1][l + 1], expectedTerms[l].second) << "term " << l + 1;
    }
}

// Ten equal terms are the most a text may have; the table below also tries eleven.
const std::vector<std::pair<int, double>> TenTerms(10, {1, 1.0});

// The two limits are tried apart. Eleven terms of 1*1 take only 43 characters, so the number of
// terms alone rejects them; the last text has only eight terms but 66 characters, so its length
// does. A minus sign may open a factor, as in 2*-1.5, but cannot join two terms.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseCombinationTest,
    ::testing::Values(
        ParseCase{"single", "1*1", {{1, 1.0}}},
        ParseCase{"sum", "1*1.5+2*1.5", {{1, 1.5}, {2, 1.5}}},
        ParseCase{"negative_factor", "2*-1.5", {{2, -1.5}}},
        ParseCase{"fraction_and_leading_zero", "03*.25+1*2.", {{3, 0.25}, {1, 2.0}}},
        ParseCase{"ten_terms", Repeated("1*1", 10), TenTerms},
        ParseCase{"zero_factor", "1*0", {}}, ParseCase{"case_zero", "0*1", {}},
        ParseCase{"no_factor", "1*", {}}, ParseCase{"no_case", "*1", {}},
        ParseCase{"trailing_plus", "1*1+", {}}, ParseCase{"comma", "1*1,5", {}},
        ParseCase{"minus_between_terms", "1*1-2*1", {}}, ParseCase{"blank", "1*1 +2*1", {}},
        ParseCase{"case_above_count", "4*1", {}}, ParseCase{"negative_case", "-1*1", {}},
        ParseCase{"two_stars", "1*2*3", {}}, ParseCase{"slash", "1*1/2", {}},
        ParseCase{"no_star", "1", {}}, ParseCase{"empty_term", "1*1++2*1", {}},
        ParseCase{"letter", "1*1e2", {}}, ParseCase{"eleven_terms", Repeated("1*1", 11), {}},
        ParseCase{"longer_than_sixty", Repeated("1*1.0000", 7) + "+1*1", {}}),
    test::CaseName{});

TEST(CombinationSlots, UsableOnlyInTheJobItWasAcceptedForWhileItsCasesExist)
{
    ResetProgramState();
    JobPath = "A";
    JobHeader.LoadCaseCount = 3;
    // Names the highest case of the job, so that losing one case is enough to make the slot
    // unusable.
    ASSERT_TRUE(ParseCombination(2, "3*1"));
    EXPECT_TRUE(CombinationUsable(2));
    JobHeader.LoadCaseCount = 2;   // analysed again with fewer cases
    EXPECT_FALSE(CombinationUsable(2));
    // Restores the count, so that the changed job path alone must make the next check fail.
    JobHeader.LoadCaseCount = 3;
    JobPath = "B";
    EXPECT_FALSE(CombinationUsable(2));
    // Slot 1 has been given no text since the reset.
    EXPECT_FALSE(CombinationUsable(1));
    EmptyCombinations();
    // Back in the job where slot 2 was usable with three cases, only the emptying can account for
    // the refusal.
    JobPath = "A";
    EXPECT_FALSE(CombinationUsable(2));
    EXPECT_EQ(Combinations.CombinationText[2], "");
    ResetProgramState();
}

class ComputeCombinationsTest : public test::CombinationJob {
protected:
    // Three nodes, two elements, two supports and three cases put the node records at 0 to 8, the
    // element ends at 9 to 20 and the supports at 21 to 26.
    ComputeCombinationsTest() { MakeJob(Rigid2dProfile, 3, 2, 2, 3); }

    // Every stored value of the three result arrays checked against
    // expected(kind, object, q); end-2 forces under Kind::End2.
    template <typename Expected>
    void ExpectArrays(const std::vector<double>& nodes, const std::vector<double>& elements,
                      const std::vector<double>& supports, Expected expected)
    {
        // The arrays are filled from index 1 with three values a node: node 2, component 1 is at
        // 4.
        for (int j = 1; j <= 3; ++j)
            for (int q = 1; q <= 3; ++q)
                EXPECT_EQ(nodes[static_cast<size_t>(3 * (j - 1) + q)], expected(Kind::Node, j, q)) << j << "," << q;
        // Each element has six values, end 1 before end 2. For element 2, i = 5 is index 11 and
        // stands for component 2 of end 2.
        for (int m = 1; m <= 2; ++m)
            for (int i = 1; i <= 6; ++i)
                EXPECT_EQ(elements[static_cast<size_t>(6 * (m - 1) + i)],
                          expected(i <= 3 ? Kind::End1 : Kind::End2, m, i <= 3 ? i : i - 3))
                    << m << "," << i;
        for (int j = 1; j <= 2; ++j)
            for (int q = 1; q <= 3; ++q)
                EXPECT_EQ(supports[static_cast<size_t>(3 * (j - 1) + q)], expected(Kind::Support, j, q))
                    << j << "," << q;
    }
};

TEST_F(ComputeCombinationsTest, SingleCombinationSumsItsFactoredCasesAndSetsTheScales)
{
    Define(1, "1*1.5+2*1.5");
    Combinations.CombinationCount = 1;
    ASSERT_TRUE(ComputeCombinations());
    // Case 2 is -2 times case 1, so the sum is 1.5 - 3 = -1.5 times case 1: node 1, component 1
    // gives -1.6875.
    const auto sum = [](Kind kind, int object, int q) {
        return 1.5 * StoredValue(kind, object, 1, q) + 1.5 * StoredValue(kind, object, 2, q);
    };
    ExpectArrays(Results.NodeResults, Results.ElementResults, Results.SupportResults, sum);
    // Largest node component: node 3, q 3 (|-1.5 * 3.375|); largest force of
    // each kind from element 2 at either end, reactions left out.
    EXPECT_DOUBLE_EQ(Results.DeflectionScale, 10.0 / (25 * std::fabs(sum(Kind::Node, 3, 3))));
    // For c = 1 the largest force is 1.5 * 12.125 = 18.1875, so the scale is 10 / 181.875. A
    // reaction at support 2 would have given 1.5 * 102.125 and a much smaller scale.
    for (int c = 1; c <= 3; ++c)
        EXPECT_DOUBLE_EQ(Results.ForceScale[static_cast<size_t>(c)], 10.0 / (10 * std::fabs(sum(Kind::End1, 2, c))));

    // Reusing the slot shows that a second run replaces the sums of the first and does not add to
    // them.
    Define(1, "2*-1");
    ASSERT_TRUE(ComputeCombinations());
    ExpectArrays(Results.NodeResults, Results.ElementResults, Results.SupportResults,
                 [](Kind kind, int object, int q) { return -StoredValue(kind, object, 2, q); });
}

TEST_F(ComputeCombinationsTest, EnvelopeOfACaseAndItsReverseGivesItsSizeWithEndTwoReversed)
{
    // With the envelope mode on, the combinations are compared with each other, and the extremes
    // go to the plain arrays and the Min arrays.
    Combinations.EnvelopeMode = true;
    Define(1, "1*1");
    Define(2, "1*-1");
    Combinations.CombinationCount = 2;
    ASSERT_TRUE(ComputeCombinations());
    // Maxima |case 1|, minima -|case 1|; an end-2 force is compared by its
    // reversed sign, so its maximum is the end force whose reversal is
    // largest: -|case 1|.
    const auto size = [](Kind kind, int object, int q) { return std::fabs(StoredValue(kind, object, 1, q)); };
    // Element 1, end 2, component 1 is -11.125 in the first combination and 11.125 in the second.
    // Reversed they are 11.125 and -11.125, so the first is the maximum and is stored with its own
    // sign, -11.125.
    ExpectArrays(Results.NodeResults, Results.ElementResults, Results.SupportResults,
                 [&](Kind kind, int object, int q) { return (kind == Kind::End2 ? -1 : 1) * size(kind, object, q); });
    ExpectArrays(Results.NodeResultsMin, Results.ElementResultsMin, Results.SupportResultsMin,
                 [&](Kind kind, int object, int q) { return (kind == Kind::End2 ? 1 : -1) * size(kind, object, q); });
    // The scales are those of the larger combination, over both together.
    EXPECT_DOUBLE_EQ(Results.DeflectionScale, 10.0 / (25 * size(Kind::Node, 3, 3)));
}

TEST_F(ComputeCombinationsTest, EnvelopeMinimaAreTheSmallestValuesNotZero)
{
    // The three combinations are 1, 0.5 and 2 times case 1. The first is neither extreme, so both
    // the maxima and the minima have to move after it.
    Combinations.EnvelopeMode = true;
    Define(1, "1*1");
    Define(2, "3*1");   // half of case 1: the same sign everywhere
    Define(3, "1*2");
    Combinations.CombinationCount = 3;
    ASSERT_TRUE(ComputeCombinations());
    // End-2 values are negative: their reversals order them the other way
    // round, and the stored extremes are again twice and half of case 1.
    ExpectArrays(Results.NodeResults, Results.ElementResults, Results.SupportResults,
                 [](Kind kind, int object, int q) { return 2 * StoredValue(kind, object, 1, q); });
    ExpectArrays(Results.NodeResultsMin, Results.ElementResultsMin, Results.SupportResultsMin,
                 [](Kind kind, int object, int q) { return 0.5 * StoredValue(kind, object, 1, q); });
    // Node 1, component 1 has the values 1.125, 0.5625 and 2.25; minima that started from zero
    // would stay at 0.
    EXPECT_GT(Results.NodeResultsMin[1], 0.0);
}

TEST_F(ComputeCombinationsTest, EnvelopeOfOneCombinationHasEqualMaximaAndMinima)
{
    Combinations.EnvelopeMode = true;
    Define(1, "2*1");
    Combinations.CombinationCount = 1;
    ASSERT_TRUE(ComputeCombinations());
    EXPECT_EQ(Results.NodeResults, Results.NodeResultsMin);
    EXPECT_EQ(Results.ElementResults, Results.ElementResultsMin);
    EXPECT_EQ(Results.SupportResults, Results.SupportResultsMin);
    // Equal arrays could both be zero, so one value is checked as well: node 2, component 1 in
    // case 2 is -2 * 2.125 = -4.25.
    EXPECT_EQ(Results.NodeResults[4], StoredValue(Kind::Node, 2, 2, 1));
}

// An end-2 force counts in the scale of its own kind: here Fz2 of one
// element, larger than any other force, sets the scale of Fz alone.
class ForceScaleTest : public test::CombinationJob {};

TEST_F(ForceScaleTest, EndTwoForcesCountWithTheirKind)
{
    MakeJob(Rigid3dProfile, 2, 1, 1, 1);
    std::vector<uint8_t> end2(36, 0);
    for (int q = 1; q <= 6; ++q) ASSERT_TRUE(PutReal(end2, static_cast<size_t>(6 * (q - 1)), q == 3 ? -1000.0 : 0.0));
    // MakeJob leaves the file open for reading, so it is closed and opened again before a record
    // is replaced.
    ASSERT_EQ(pc::FileClose(ResultsFile), 0);
    ASSERT_EQ(pc::FileReset(ResultsFile, JobPath + ".R1", 36), 0);
    ASSERT_EQ(pc::FileSeek(ResultsFile, 2 + 1), 0);   // element 1, case 1, end 2
    ASSERT_EQ(pc::FileWrite(ResultsFile, end2.data(), 1), 0);
    Define(1, "1*1");
    Combinations.CombinationCount = 1;
    ASSERT_TRUE(ComputeCombinations());
    EXPECT_DOUBLE_EQ(Results.ForceScale[3], 10.0 / (10 * 1000.0));
    // End 2 now holds zeros for these kinds, which leaves end 1 of element 1 to set their scales:
    // 11.125 for c = 1.
    for (const int c : {1, 2, 4, 5, 6})
        EXPECT_DOUBLE_EQ(Results.ForceScale[static_cast<size_t>(c)], 10.0 / (10 * (11 + c / 8.0))) << c;
}

TEST_F(ComputeCombinationsTest, AllZeroResultsGiveScalesOfOneAndNoCombinationChangesNothing)
{
    Define(1, "1*1+3*-2");   // case 3 is half of case 1: the sum is 0 everywhere
    Combinations.CombinationCount = 1;
    ASSERT_TRUE(ComputeCombinations());
    EXPECT_EQ(Results.NodeResults[5], 0.0);
    // A largest value of 0 would put zero under the division, so the scale falls back to 1.
    EXPECT_EQ(Results.DeflectionScale, 1.0);
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(Results.ForceScale[static_cast<size_t>(c)], 1.0);

    // The slot holds a text that would give 2.25 at node 2, component 2, so a result of 0 shows
    // that the count of 0 kept it out.
    Define(1, "1*1");
    Combinations.CombinationCount = 0;
    ASSERT_TRUE(ComputeCombinations());
    EXPECT_EQ(Results.NodeResults[5], 0.0);
    EXPECT_EQ(Results.DeflectionScale, 1.0);
}

TEST_F(ComputeCombinationsTest, AFileTooShortIsReportedOnceAndTheComputationStops)
{
    ASSERT_EQ(pc::FileClose(ResultsFile), 0);
    ASSERT_EQ(pc::FileReset(ResultsFile, JobPath + ".R1", 18), 0);
    // Cutting at record 20 keeps all the node records and drops end 2 of element 2 in case 3 and
    // both supports.
    ASSERT_EQ(pc::FileSeek(ResultsFile, 20), 0);   // the elements' records and after
    ASSERT_EQ(pc::FileTruncate(ResultsFile), 0);
    Define(1, "1*1");
    Combinations.CombinationCount = 1;
    EXPECT_FALSE(ComputeCombinations());
    ASSERT_EQ(host_.errors.size(), 1u);
    EXPECT_EQ(host_.errors[0].message, "Disk read error");
    // The node sums made before the failed read stay in the array: 1.125 for node 1.
    EXPECT_EQ(Results.NodeResults[1], StoredValue(Kind::Node, 1, 1, 1));
}

}  // namespace
