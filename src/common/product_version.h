// The version of the programs, as the printed page heading and --version
// show it.
#pragma once

#include <string_view>

constexpr std::string_view ProductVersion = "4.00";
