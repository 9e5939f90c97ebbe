// The command line of `vardo`: which command, on which job, with what.
#pragma once

#include <ostream>

// Runs the command argv names; usage errors exit 1.
int RunCompanion(int argc, char** argv, std::ostream& out, std::ostream& err);
