// The programs' command line: --help and --version end at once with status
// 0 and their text on standard output; no arguments runs the program; any
// other argument is a usage error.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/command_line.h"
#include "profiles/profiles.h"

namespace {

// Checks how a profile and an argument list become an answer: whether to run, what to print on
// each stream and which exit status to give. The answer is a plain value, so no process has to be
// started. The profile varies between the tests, which ties the program name in the texts to the
// profile passed in.
TEST(CommandLine, HelpAndVersionAnswerWithoutRunningTheProgram)
{
    CommandLineAnswer help = AnswerCommandLine(Grid2dProfile, {"--help"});
    EXPECT_FALSE(help.runProgram);
    EXPECT_EQ(help.exitCode, 0);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix.
    EXPECT_EQ(help.output.rfind("usage: grid2d [--help | --version]\n", 0), 0u);
    EXPECT_NE(help.output.find("GRID FRAMES 2D"), std::string::npos);
    EXPECT_TRUE(help.error.empty());

    CommandLineAnswer version = AnswerCommandLine(Pin3dProfile, {"--version"});
    EXPECT_FALSE(version.runProgram);
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, "pin3d (VARDO) 4.00\n");
}

TEST(CommandLine, NoArgumentsRunsTheProgram)
{
    CommandLineAnswer answer = AnswerCommandLine(Rigid2dProfile, {});
    EXPECT_TRUE(answer.runProgram);
    EXPECT_TRUE(answer.output.empty());
    EXPECT_TRUE(answer.error.empty());
}

TEST(CommandLine, AnyOtherArgumentIsAUsageError)
{
    // The error must name the last argument: JOB1 after --help, and --help after --version,
    // although either option alone would be answered.
    const std::vector<std::vector<std::string>> refused = {
        {"JOB1"}, {"-h"}, {"--help", "JOB1"}, {"--version", "--help"}};
    for (const std::vector<std::string>& arguments : refused) {
        SCOPED_TRACE(arguments.back());
        CommandLineAnswer answer = AnswerCommandLine(Rigid3dProfile, arguments);
        EXPECT_FALSE(answer.runProgram);
        EXPECT_EQ(answer.exitCode, 1);
        EXPECT_TRUE(answer.output.empty());
        EXPECT_NE(answer.error.find("rigid3d: cannot take the argument " + arguments.back()), std::string::npos);
    }
}

}  // namespace
