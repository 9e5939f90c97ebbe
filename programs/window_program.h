// What each of the five window programs does with its name: answer --help
// and --version on the terminal, or run the program in its window.
#pragma once

#include <string_view>

int RunWindowProgram(std::string_view name, int argc, char** argv);
