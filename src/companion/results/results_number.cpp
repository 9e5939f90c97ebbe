#include "companion/results/results_number.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace {

// Fixed notation for a decimal point at most this far right of the first
// digit, or this far left of it; an exponent past either.
constexpr int FixedDigitsLimit = 15;
constexpr int FixedZerosLimit = -4;

char* Put(char* at, const char* text, size_t length)
{
    std::memcpy(at, text, length);
    return at + length;
}

}  // namespace

char* ResultNumber(char* first, double x)
{
    if (!std::isfinite(x)) return Put(first, "null", 4);
    char* at = first;
    if (std::signbit(x)) *at++ = '-';
    if (x == 0.0) return Put(at, "0.0", 3);

    // The shortest digits d.ddd and exponent e from the library's own
    // conversion, laid out below.
    char scientific[ResultNumberSize];
    const std::to_chars_result made = std::to_chars(scientific, scientific + sizeof scientific, std::fabs(x),
                                                    std::chars_format::scientific);
    char digits[20];
    int count = 0;
    const char* p = scientific;
    for (; p < made.ptr && *p != 'e'; ++p)
        if (*p != '.') digits[count++] = *p;
    // "e+XX" or "e-XX": the library writes a sign and two digits at least.
    int exponent = 0;
    for (const char* e = p + 2; e < made.ptr; ++e) exponent = 10 * exponent + (*e - '0');
    if (p[1] == '-') exponent = -exponent;
    const int point = exponent + 1;   // the decimal point's place after the first digit

    if (count <= point && point <= FixedDigitsLimit) {   // digits, zeros, ".0"
        at = Put(at, digits, static_cast<size_t>(count));
        std::memset(at, '0', static_cast<size_t>(point - count));
        return Put(at + (point - count), ".0", 2);
    }
    if (0 < point && point <= FixedDigitsLimit) {   // dig.its
        at = Put(at, digits, static_cast<size_t>(point));
        *at++ = '.';
        return Put(at, digits + point, static_cast<size_t>(count - point));
    }
    if (FixedZerosLimit < point && point <= 0) {   // 0.000digits
        at = Put(at, "0.", 2);
        std::memset(at, '0', static_cast<size_t>(-point));
        return Put(at - point, digits, static_cast<size_t>(count));
    }
    *at++ = digits[0];   // d.igitse+XX, two exponent digits at least
    if (count > 1) {
        *at++ = '.';
        at = Put(at, digits + 1, static_cast<size_t>(count - 1));
    }
    *at++ = 'e';
    *at++ = exponent < 0 ? '-' : '+';
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) *at++ = '0';
    return std::to_chars(at, at + 4, magnitude).ptr;
}
