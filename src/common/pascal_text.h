// Numbers to and from text by the rules of the Pascal run time the programs
// were written against. The Val functions return the run time's code: 0 when
// the whole text is a number, otherwise the 1-based position of the first
// character that does not belong to it (for an empty text, 1); a failed
// conversion leaves value 0.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Leading blanks are skipped; then an optional sign and decimal digits, and
// nothing after them, not even a blank. A number outside -32768..32767 fails
// at its last digit.
int16_t ValInteger(std::string_view text, int16_t& value);

// Leading blanks are skipped; then an optional sign, digits with an optional
// decimal point (at least one digit), and an optional exponent: E or e, an
// optional sign and at least one digit. A value beyond the 6-byte real's
// range fails at the end of the text; one too small for it gives 0.
int16_t ValReal(std::string_view text, double& value);

// Str(x:width): exponent notation, a blank or "-" first, one digit, the
// point, width - 7 decimals (at least 1, at most 10), "E", the exponent's
// sign and two digits; right-aligned in width. Str(1.5:8) is " 1.5E+00".
std::string StrReal(double x, int width);
// Str(x:width:decimals): fixed notation, right-aligned in width; at most
// 18 decimals, and a negative count gives the exponent notation.
// Str(-12.5:10:3) is "   -12.500"; a value that rounds to zero has no sign.
// Both round halves away from zero, and write a value that is no real
// number (a failed division) as INF, -INF or NAN.
std::string StrFixed(double x, int width, int decimals);
// Str(n:width): decimal, right-aligned in width.
std::string StrInt(int32_t n, int width);
