// Code page 437 as UTF-8, for text leaving the emulated PC.
#pragma once

#include <cstdint>
#include <string>

namespace hosttext {

// The UTF-8 form of one CP437 character as the screen shows it (0 is a blank).
const char* Cp437ToUtf8(uint8_t character);

}  // namespace hosttext
