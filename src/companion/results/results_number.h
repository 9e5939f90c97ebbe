// A result as text: the shortest digits that read back to the same double,
// laid out as the results' JSON has always laid out a double (a point or an
// exponent in every number: 0.0, 12.5, 1e-05, 2.5e+16), in JSON and CSV
// alike.
#pragma once

#include <cstddef>

// The longest text ResultNumber writes.
constexpr size_t ResultNumberSize = 32;

// x at first; returns the end of its text. Not a number or an infinity is
// JSON's null.
char* ResultNumber(char* first, double x);
