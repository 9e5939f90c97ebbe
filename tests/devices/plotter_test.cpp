// The HP-GL commands as the plotter receives them: every number right-aligned
// in 10 characters with 3 decimals, each command ended by its terminator.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "devices/plotter.h"
#include "support/named_cases.h"
#include "support/test_machine.h"

namespace {

using test::PrintTo;

struct CommandCase {
    const char* name;
    std::function<void()> send;
    // Compared as a C string, so the expected text ends at its first zero byte.
    const char* sent;
};

// Numbers are rounded to three decimals, so 0.0004 goes out as 0.000. The label literals are split
// after \x03 because B is a hex digit and would otherwise be read as part of the escape.
const CommandCase CommandCases[] = {
    {"Line", [] { PlotLine(128, 334, 710, 24); },
     "PU   128.000,   334.000;PD   710.000,    24.000;"},
    {"CircleAtNegativeAndFraction", [] { PlotCircle(-12.5, 0.0004, 1); },
     "PU   -12.500,     0.000;CI     1.000;"},
    {"Scale", [] { PlotScale(128, 630, 24, 334); }, "SC   128.000,   630.000,    24.000,   334.000;"},
    {"LabelSentUnchangedEvenWithAnEtx", [] { PlotLabel(15, 5, "A\x03" "B"); },
     "PU    15.000,     5.000;LBA\x03" "B\x03"},
    {"PenSelectAndPark", [] { PlotPenSelect(); PlotPenPark(); }, "SP6;SP0;"},
};

class PlotterCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(PlotterCommand, CharactersSent)
{
    // Built afresh for each row and before send runs, so the serial text holds only this row's
    // commands.
    test::TestMachine machine;
    GetParam().send();
    EXPECT_EQ(machine.host.serial, GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Commands, PlotterCommand, ::testing::ValuesIn(CommandCases), test::CaseName{});

}  // namespace
