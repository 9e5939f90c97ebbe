// The 6-byte real every job and results file holds: byte 0 the exponent
// biased by 129 (0 means the value 0), bytes 1..5 a 39-bit mantissa low byte
// first with an implied leading 1, the sign in bit 7 of byte 5. In memory
// every real is a double; these two functions are the only way between them.
#pragma once

#include <array>
#include <cstdint>

constexpr int Real6Size = 6;
using Real6 = std::array<uint8_t, Real6Size>;

// The largest magnitude a 6-byte real holds: (2 - 2^-39) * 2^126.
extern const double Real6Max;

// The run time's code for a floating-point overflow, reported by callers
// whose value does not fit.
constexpr int16_t RealOverflow = 205;

// Rounds value to the nearest 6-byte real (ties to even). Values too small
// for the format become 0. Returns false, with bytes all zero, when value is
// beyond the format's range or not a number; the caller reports it.
bool DoubleToReal6(double value, Real6& bytes);
double Real6ToDouble(const Real6& bytes);
