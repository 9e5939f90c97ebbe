// vardo-print's PDF as a reader sees it: the data listing of an example job,
// printed by the program itself, line for line and page for page; a screen
// dump's dots at their true pitch; garbage and unwritable files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "host/hardcopy/dot_matrix_printer.h"
#include "host/hardcopy/monospace_font.h"
#include "host/hardcopy/printed_pdf.h"
#include "host/headless/headless_session.h"
#include "host/text/cp437.h"
#include "poppler_tools.h"
#include "shell/main_program.h"
#include "profiles/profiles.h"
#include "shell/program_state.h"
#include "support/temp_directory.h"

namespace {

std::string WrittenPdf(const hardcopy::PrintedOutput& printed, const test::TempDirectory& dir)
{
    const hardcopy::MonospaceFont font;
    EXPECT_EQ(font.Substitute(), "");
    const std::string pdf = dir.File("out.pdf");
    std::string error;
    EXPECT_TRUE(hardcopy::WritePrintedPdf(printed, font, pdf, error)) << error;
    return pdf;
}

// The lines the printer was sent, as text: control codes out, code page 437
// as Unicode, blanks normalised, empty lines left out.
std::vector<std::string> SentLines(const std::string& bytes)
{
    std::vector<std::string> lines;
    std::string line;
    for (size_t i = 0; i < bytes.size(); ++i) {
        const auto c = static_cast<uint8_t>(bytes[i]);
        if (c == '\n') {
            const std::string normalised = test::BlanksNormalised(line);
            if (!normalised.empty()) lines.push_back(normalised);
            line.clear();
        } else if (c == 0x1B) {
            ++i;   // ESC @ is the only escape a listing sends
        } else if (c >= 0x20) {
            line += hosttext::Cp437ToUtf8(c);
        }
    }
    return lines;
}

TEST(PrintedPdf, DataListingOfAnExampleJobLineForLineAndPageForPage)
{
    test::TempDirectory dir;
    for (const auto& entry : std::filesystem::directory_iterator(VARDO_SOURCE_DIR "/examples/rigid3d"))
        if (entry.path().stem() == "FRAME") std::filesystem::copy_file(entry.path(), dir.path / entry.path().filename());
    headless::HeadlessOptions options;
    options.dir = dir.path.string();
    options.keys = "<Esc>FOFRAME<Enter><Enter><Enter>IO";
    options.clock = "1989-03-05 09:05:00";
    ResetProgramState();
    const headless::HeadlessResult run = headless::RunHeadless(options, [] { return MainProgram(Rigid3dProfile); });
    ResetProgramState();
    ASSERT_NE(run.printer.find("BOUN CONDS"), std::string::npos) << "no data listing printed";

    const hardcopy::PrintedOutput printed = hardcopy::PrintBytes(run.printer);
    EXPECT_EQ(printed.unknown.count, 0);
    const std::vector<std::vector<std::string>> pages = test::PdfTextPages(WrittenPdf(printed, dir));

    std::vector<std::string> shown;
    for (const auto& page : pages) shown.insert(shown.end(), page.begin(), page.end());
    EXPECT_EQ(shown, SentLines(run.printer));
    // The heading's δ and Θ come out as themselves.
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Node δx δy δz Θx Θy Θz"), shown.end());
    // The listing breaks its page once; the continuation heading opens the
    // second sheet, and the paper fed on at the end leaves no third one.
    ASSERT_EQ(pages.size(), 2u);
    EXPECT_EQ(pages[1].front(), "Page No :");
    EXPECT_EQ(pages[0].front(), "VARDO - Version 4.00");
}

// A dump band by band as the programs send it, after a heading line and the
// five line ends: a block of set dots in columns 100 to 199 of bands 0 to 9.
TEST(PrintedPdf, ScreenDumpDotsAtEightyBySeventyTwoToTheInch)
{
    std::string bytes = "\x1B@\x0FHeading\r\n\r\n\r\n\r\n\r\n\r\n\x1B@\x1B\x33\x18";
    for (int band = 0; band < 37; ++band) {
        bytes += std::string("\x1B*\x04\xF7\x01", 5);
        for (int x = 0; x < 503; ++x) bytes += (band < 10 && x >= 100 && x < 200) ? '\xFF' : '\x00';
        bytes += "\r\n";
    }
    bytes += "\x0C\x1B@";
    test::TempDirectory dir;
    const hardcopy::PrintedOutput printed = hardcopy::PrintBytes(bytes);
    ASSERT_EQ(printed.sheets.size(), 1u);
    ASSERT_EQ(printed.sheets[0].images.size(), 1u);
    const test::GreyPage page = test::PdfPageGrey(WrittenPdf(printed, dir), 144, dir.File("page"));
    ASSERT_EQ(page.width, 8 * 144 + 72);   // 8.5 by 11 inches
    ASSERT_EQ(page.height, 11 * 144);
    // Below the heading line: the block's dark pixels.
    int left = page.width, right = -1, top = page.height, bottom = -1;
    for (int y = 200; y < page.height; ++y) {
        for (int x = 0; x < page.width; ++x) {
            if (page.At(x, y) >= 128) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    // Across: 0.25 inch of margin and 100 dots of 1/80 inch, 100 dots wide:
    // 1.5 to 2.75 inches. Down: the paper's five lines and six more of 1/6
    // inch, then 80 needle rows of 1/72 inch: 1.8333 to 2.9444 inches.
    EXPECT_NEAR(left, 216, 1);
    EXPECT_NEAR(right + 1, 396, 1);
    EXPECT_NEAR(top, 264, 1);
    EXPECT_NEAR(bottom + 1, 424, 1);
    EXPECT_EQ(test::PdfTextPages(dir.File("out.pdf")).front(), (std::vector<std::string>{"Heading"}));
}

TEST(PrintedPdf, GarbageGivesPagesAndCountsNotACrash)
{
    std::string bytes;
    uint32_t seed = 12345;
    for (int i = 0; i < 200000; ++i) {
        seed = seed * 1664525u + 1013904223u;
        bytes += static_cast<char>(seed >> 24);
    }
    test::TempDirectory dir;
    const hardcopy::PrintedOutput printed = hardcopy::PrintBytes(bytes);
    EXPECT_GT(printed.unknown.count, 0);
    EXPECT_FALSE(printed.sheets.empty());
    EXPECT_TRUE(std::filesystem::file_size(WrittenPdf(printed, dir)) > 0);
}

TEST(PrintedPdf, AFileThatCannotBeWrittenSaysSo)
{
    test::TempDirectory dir;
    const hardcopy::MonospaceFont font;
    std::string error;
    const std::string path = dir.File("no such folder/out.pdf");
    EXPECT_FALSE(hardcopy::WritePrintedPdf(hardcopy::PrintBytes("A"), font, path, error));
    EXPECT_EQ(error.rfind("cannot write " + path + ": ", 0), 0u) << error;
}

}  // namespace
