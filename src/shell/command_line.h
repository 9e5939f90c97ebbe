// What the programs answer on their command line. They take no arguments
// but --help and --version, which are answered on the terminal without
// starting the program.
#pragma once

#include <string>
#include <vector>

struct StructureTypeProfile;

struct CommandLineAnswer {
    bool runProgram = true;   // false: end at once with exitCode
    int exitCode = 0;
    std::string output;       // for standard output
    std::string error;        // for standard error
};

// The answer to the arguments after the program name.
CommandLineAnswer AnswerCommandLine(const StructureTypeProfile& profile, const std::vector<std::string>& arguments);
