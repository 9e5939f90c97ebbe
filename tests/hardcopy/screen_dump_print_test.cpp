// The program's own screen dump of a drawn structure, read back by
// vardo-print's printer on each adapter: one picture of the drawing window's
// lit pixels, dot for dot, under the heading, and a PDF page with both.
#include <gtest/gtest.h>

#include <string>

#include "../drawing/drawing_fixture.h"
#include "devices/bios_services.h"
#include "devices/screen_dump.h"
#include "drawing/drawing_state.h"
#include "drawing/structure_drawing.h"
#include "drawing/view.h"
#include "host/hardcopy/dot_matrix_printer.h"
#include "host/hardcopy/monospace_font.h"
#include "host/hardcopy/printed_pdf.h"
#include "poppler_tools.h"
#include "listing/page_heading.h"
#include "support/named_cases.h"
#include "support/video_memory.h"

namespace {

using test::PrintTo;

struct AdapterCase {
    const char* name;
    pc::Adapter adapter;
};

class ScreenDumpPrint : public ::testing::TestWithParam<AdapterCase> {};

TEST_P(ScreenDumpPrint, OnePictureOfTheWindowsLitPixelsUnderTheHeading)
{
    test::DrawingJob job(Rigid2dProfile, GetParam().adapter);
    job.SetNodes({{"0", "0"}, {"0", "3"}, {"4", "3"}, {"4", "0"}});
    job.SetElements({{"1", "2"}, {"2", "3"}, {"3", "4"}, {"1", "3"}});
    JobHeader.JobName = "Portal";
    FitView();
    DrawStructure(TargetScreen);
    ASSERT_GT(test::LitPixels(Display.ClipLeft, Display.ClipTop, Display.ClipRight, Display.ClipBottom), 0);
    PrintPageHeading();
    for (int i = 0; i < 5; ++i) PrintText("\r\n");
    ScreenDump();

    const hardcopy::PrintedOutput printed = hardcopy::PrintBytes(job.machine.host.printer);
    EXPECT_EQ(printed.unknown.count, 0) << printed.unknown.Listed();
    EXPECT_EQ(printed.truncation, "");
    ASSERT_EQ(printed.sheets.size(), 1u);
    ASSERT_EQ(printed.sheets[0].images.size(), 1u);
    const hardcopy::PrintedImage& image = printed.sheets[0].images[0];
    EXPECT_EQ(image.dotsPerInch, 80);
    ASSERT_EQ(image.columns, Display.ClipRight - Display.ClipLeft + 1);
    // The bands from the window's top text row down, less the last two.
    const int top = Display.ClipTop / 8 * 8;
    ASSERT_EQ(image.rows, (Display.ClipBottom / 8 - 2) * 8 - top + 8);
    int differing = 0;
    for (int row = 0; row < image.rows; ++row) {
        for (int column = 0; column < image.columns; ++column) {
            const bool lit = test::PixelColour(Display.ClipLeft + column, top + row) != 0;
            differing += (image.dots[static_cast<size_t>(row) * image.columns + column] != 0) != lit;
        }
    }
    EXPECT_EQ(differing, 0);
    // Heading (seven lines) and five line ends: the picture starts twelve
    // lines of 1/6 inch below the paper's first line.
    EXPECT_EQ(image.y, 180 + 12 * 36);

    test::TempDirectory dir;
    const hardcopy::MonospaceFont font;
    std::string error;
    ASSERT_TRUE(hardcopy::WritePrintedPdf(printed, font, dir.File("dump.pdf"), error)) << error;
    const auto pages = test::PdfTextPages(dir.File("dump.pdf"));
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].at(2), "Job : Portal");
    const test::GreyPage page = test::PdfPageGrey(dir.File("dump.pdf"), 72, dir.File("dump"));
    ASSERT_GT(page.width, 0);
    int dark = 0;
    for (int y = image.y / 3; y < page.height; ++y)
        for (int x = 0; x < page.width; ++x) dark += page.At(x, y) < 128;
    EXPECT_GT(dark, 0) << "the picture is on the page";
}

INSTANTIATE_TEST_SUITE_P(Adapters, ScreenDumpPrint,
                         ::testing::Values(AdapterCase{"Ega", pc::Adapter::Ega}, AdapterCase{"Cga", pc::Adapter::Cga},
                                           AdapterCase{"Hercules", pc::Adapter::Hercules}),
                         test::CaseName{});

}  // namespace
