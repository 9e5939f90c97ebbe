// Where the data files the programs open by bare name (fonts, help, manual,
// steel sections) are installed.
#pragma once

#include <string>

namespace pc {

// The installed data folder beside the bin/ folder of the running program
// when it was installed, so that an installed program finds its own data
// from any folder; otherwise (a program run from the build) the build's
// data folder.
std::string DefaultDataDirectory();

}  // namespace pc
