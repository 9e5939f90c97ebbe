// vardo: the programs' jobs checked, analysed, exported and imported from
// the command line, on the same files and engine, with no screen.
#include <iostream>

#include "companion/commands/command_line.h"

int main(int argc, char** argv) { return RunCompanion(argc, argv, std::cout, std::cerr); }
