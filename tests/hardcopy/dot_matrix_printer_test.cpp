// The printer read back: where text lands (pitch, line spacing, form feeds,
// the 66-line page, the full line), how bit-image bands become pictures, and
// what it makes of codes it does not know or of input cut short.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/hardcopy/dot_matrix_printer.h"
#include "support/named_cases.h"

namespace {

using hardcopy::PrintBytes;
using hardcopy::PrintedOutput;
using test::PrintTo;

// Every run of text as "sheet/line top in 1/216 inch/column in 1/1360 inch/
// characters per inch/text".
std::vector<std::string> Placed(const PrintedOutput& out)
{
    std::vector<std::string> placed;
    for (size_t s = 0; s < out.sheets.size(); ++s) {
        for (const hardcopy::PrintedText& t : out.sheets[s].texts) {
            placed.push_back(std::to_string(s) + "/" + std::to_string(t.y) + "/" +
                             std::to_string(static_cast<long>(t.x * 1360 + 0.5)) + "/" +
                             std::to_string(t.charactersPerInch) + "/" +
                             std::string(t.characters.begin(), t.characters.end()));
        }
    }
    return placed;
}

std::string LineEnds(int count)
{
    std::string ends;
    for (int i = 0; i < count; ++i) ends += "\r\n";
    return ends;
}

struct PlacementCase {
    const char* name;
    std::string bytes;
    std::vector<std::string> placed;
};

class TextPlacement : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(TextPlacement, LandsWhereThePrinterPutsIt)
{
    const PrintedOutput out = PrintBytes(GetParam().bytes);
    EXPECT_EQ(Placed(out), GetParam().placed);
    EXPECT_EQ(out.unknown.count, 0);
    EXPECT_EQ(out.truncation, "");
}

// The paper starts five lines (180/216 inch) down the first sheet.
INSTANTIATE_TEST_SUITE_P(
    Printer, TextPlacement,
    ::testing::Values(
        PlacementCase{"CondensedAndBack", "\x1B@\x0F" "AB\x12" "C\r\nD",
                      {"0/180/0/17/AB", "0/180/160/10/C", "0/216/0/10/D"}},
        PlacementCase{"ResetEndsCondensedAndSpacing", std::string("\x0F\x1B\x33\x18X\r\n\x1B@Y\r\nZ"),
                      {"0/180/0/17/X", "0/204/0/10/Y", "0/240/0/10/Z"}},
        PlacementCase{"CarriageReturnOverprints", "AB\rC", {"0/180/0/10/AB", "0/180/0/10/C"}},
        // 61 lines take the paper to the next sheet's first line, 66 to the
        // same place on it: the page is 66 lines of 1/6 inch.
        PlacementCase{"SixtySixLinesToThePage", "A" + LineEnds(61) + "B" + LineEnds(5) + "C",
                      {"0/180/0/10/A", "1/0/0/10/B", "1/180/0/10/C"}},
        PlacementCase{"FormFeedToTopOfForm", "A\r\n\x0C" "B\x0C\x0C" "C",
                      {"0/180/0/10/A", "1/180/0/10/B", "3/180/0/10/C"}},
        // A full line prints and the rest goes on the next line.
        PlacementCase{"FullLineAtTenPerInch", std::string(80, 'a') + "b",
                      {"0/180/0/10/" + std::string(80, 'a'), "0/216/0/10/b"}},
        PlacementCase{"FullLineCondensed", "\x0F" + std::string(136, 'a') + "b",
                      {"0/180/0/17/" + std::string(136, 'a'), "0/216/0/17/b"}}),
    test::CaseName{});

TEST(PrinterCodes, UnknownControlsPrintNothingAndAreCountedWithExamples)
{
    const PrintedOutput out = PrintBytes(std::string("\x07" "A\x1B" "EB\x00\x7F", 7));
    EXPECT_EQ(Placed(out), (std::vector<std::string>{"0/180/0/10/AB"}));
    EXPECT_EQ(out.unknown.count, 4);
    EXPECT_EQ(out.unknown.Listed(), "07h, 1Bh 45h, 00h, 7Fh");
}

TEST(PrinterCodes, CodePage437BytesAreCharacters)
{
    const PrintedOutput out = PrintBytes("\xEBx \xE9y \xE1");
    EXPECT_EQ(Placed(out), (std::vector<std::string>{"0/180/0/10/\xEBx \xE9y \xE1"}));
    EXPECT_EQ(out.unknown.count, 0);
}

// Three bands of a screen dump at 24/216 inch: one picture of 24 needle
// rows, the top needle bit 7, at 80 dots to the inch.
TEST(BitImage, BandsOneUnderTheOtherMakeOnePicture)
{
    std::string bytes = "\r\n\x1B@\x1B\x33\x18";
    for (const char column : {'\x80', '\x01', '\xFF'})
        bytes += std::string("\x1B*\x04\x03\x00\x00\x00", 7) + column + "\r\n";
    bytes += "\x0C\x1B@";
    const PrintedOutput out = PrintBytes(bytes);
    ASSERT_EQ(out.sheets.size(), 1u);
    ASSERT_EQ(out.sheets[0].images.size(), 1u);
    const hardcopy::PrintedImage& image = out.sheets[0].images[0];
    EXPECT_EQ(image.y, 216);
    EXPECT_EQ(image.x, 0.0);
    EXPECT_EQ(image.dotsPerInch, 80);
    EXPECT_EQ(image.columns, 3);
    ASSERT_EQ(image.rows, 24);
    std::string column2;
    for (int row = 0; row < 24; ++row) column2 += image.dots[static_cast<size_t>(row) * 3 + 2] ? '#' : '.';
    EXPECT_EQ(column2, "#" + std::string(14, '.') + std::string(9, '#'));
    for (int row = 0; row < 24; ++row) {
        EXPECT_EQ(image.dots[static_cast<size_t>(row) * 3], 0);
        EXPECT_EQ(image.dots[static_cast<size_t>(row) * 3 + 1], 0);
    }
    EXPECT_EQ(out.unknown.count, 0);
}

TEST(BitImage, BandsWithAGapBetweenThemStaySeparate)
{
    const std::string band = std::string("\x1B*\x04\x02\x00", 5) + "\xFF\xFF\r\n";
    const PrintedOutput out = PrintBytes(band + band);
    ASSERT_EQ(out.sheets.size(), 1u);
    ASSERT_EQ(out.sheets[0].images.size(), 2u);
    EXPECT_EQ(out.sheets[0].images[1].y - out.sheets[0].images[0].y, 36);
}

TEST(BitImage, ColumnsPastTheEndOfTheLineAreNotPrinted)
{
    // 700 columns at 80 to the inch are 8.75 inches; the line holds 640.
    std::string bytes = std::string("\x1B*\x04\xBC\x02", 5) + std::string(700, '\x01') + "A";
    const PrintedOutput out = PrintBytes(bytes);
    ASSERT_EQ(out.sheets.size(), 1u);
    ASSERT_EQ(out.sheets[0].images.size(), 1u);
    EXPECT_EQ(out.sheets[0].images[0].columns, 640);
    EXPECT_EQ(Placed(out), (std::vector<std::string>{"0/216/0/10/A"}));
}

struct TruncationCase {
    const char* name;
    std::string bytes;
    std::string truncation;
    int images;
};

class CutShort : public ::testing::TestWithParam<TruncationCase> {};

TEST_P(CutShort, SaysWhereAndKeepsWhatCame)
{
    const PrintedOutput out = PrintBytes("Listing\r\n" + GetParam().bytes);
    EXPECT_EQ(out.truncation, GetParam().truncation);
    ASSERT_EQ(out.sheets.size(), 1u);
    EXPECT_EQ(Placed(out).front(), "0/180/0/10/Listing");
    EXPECT_EQ(out.sheets[0].images.size(), static_cast<size_t>(GetParam().images));
}

INSTANTIATE_TEST_SUITE_P(
    Printer, CutShort,
    ::testing::Values(TruncationCase{"Escape", "\x1B", "the input ends inside an escape sequence", 0},
                      TruncationCase{"LineSpacing", "\x1B\x33", "the input ends inside an escape sequence", 0},
                      TruncationCase{"BitImageHeader", "\x1B*\x04\x10", "the input ends inside an escape sequence", 0},
                      TruncationCase{"BitImageColumns", std::string("\x1B*\x04\xF7\x01", 5) + "\xFF\xFF",
                                     "the input ends inside a bit image (2 of 503 columns)", 1}),
    test::CaseName{});

TEST(PrinterLimits, FormFeedsPastTheLastSheetKeptAreCountedNotStored)
{
    const PrintedOutput out = PrintBytes("A" + std::string(hardcopy::MaxSheets, '\x0C') + "B");
    EXPECT_EQ(out.sheets.size(), 1u);
    EXPECT_TRUE(out.beyondLastSheet);
}

TEST(PrinterLimits, NothingPrintedLeavesNoSheets)
{
    EXPECT_TRUE(PrintBytes("\x1B@\x0F\r\n\r\n\x0C\x1B@").sheets.empty());
}

}  // namespace
