// The window programs' printer sink piped to a command, as the README shows
// it: the listing reaches vardo-print and becomes a PDF when the program
// ends; a command that fails is told to the program as a printer not ready.
#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sstream>
#include <string>

#include "hardcopy/poppler_tools.h"
#include "host/sdl/output_channel.h"
#include "support/temp_directory.h"

namespace {

std::string ExampleListing()
{
    std::ifstream file(VARDO_SOURCE_DIR "/examples/rigid3d/LISTING.PRN", std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The window ignores SIGPIPE so that a command that goes away cannot end
// the program; the tests do the same while a pipe is open.
class PipeTest : public ::testing::Test {
protected:
    PipeTest() : previous_(std::signal(SIGPIPE, SIG_IGN)) {}
    ~PipeTest() override { std::signal(SIGPIPE, previous_); }

    test::TempDirectory dir_;

private:
    void (*previous_)(int);
};

TEST_F(PipeTest, ListingPipedToVardoPrintBecomesAPdfWhenTheProgramEnds)
{
    const std::string pdf = dir_.File("listing.pdf");
    const std::string listing = ExampleListing();
    ASSERT_FALSE(listing.empty());
    {
        sdlhost::OutputChannel printer("|" VARDO_PROGRAMS_DIR "/vardo-print - -o '" + pdf + "'", "PRINTER.PRN");
        for (const char c : listing) {
            ASSERT_TRUE(printer.Ready());
            printer.Put(static_cast<uint8_t>(c));
        }
    }
    const auto pages = test::PdfTextPages(pdf);
    ASSERT_FALSE(pages.front().empty());
    EXPECT_EQ(pages.front().front(), "VARDO - Version 4.00");
}

TEST_F(PipeTest, ACommandThatEndsAtOnceMakesThePrinterNotReady)
{
    const std::string started = dir_.File("started");
    sdlhost::OutputChannel printer("|echo >> '" + started + "'; exit 1", "PRINTER.PRN");
    int notReady = 0;
    // As the printer service asks before every byte; a byte refused is not
    // sent, as after "Ignore". Past what the pipe holds, a write waits for
    // the command, which has ended, and fails.
    for (int i = 0; i < 1024 * 1024; ++i) {
        if (!printer.Ready()) {
            ++notReady;
            continue;
        }
        printer.Put('x');
    }
    EXPECT_GT(notReady, 0);
    // Every refusal is followed by one new start, not one per byte.
    std::ifstream lines(started);
    int starts = 0;
    for (std::string line; std::getline(lines, line);) ++starts;
    EXPECT_LE(starts, notReady + 1);
}

}  // namespace
