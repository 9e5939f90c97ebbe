#include "common/real6.h"

#include <cmath>

namespace {

constexpr int Bias = 129;
constexpr int MantissaBits = 39;

}  // namespace

const double Real6Max = std::ldexp(2.0 - std::ldexp(1.0, -MantissaBits), 126);

bool DoubleToReal6(double value, Real6& bytes)
{
    bytes.fill(0);
    if (!std::isfinite(value)) return false;
    if (value == 0.0) return true;
    const bool negative = value < 0.0;
    int exponent = 0;
    // fraction in [0.5, 1): value = (2 fraction) * 2^(exponent - 1)
    const double fraction = std::frexp(std::fabs(value), &exponent);
    // 2^39 .. 2^40 with the implied leading bit; exact in a double, so the
    // rounding below is the only one.
    double scaled = std::nearbyint(std::ldexp(fraction, MantissaBits + 1));
    if (scaled >= std::ldexp(1.0, MantissaBits + 1)) {
        scaled = std::ldexp(1.0, MantissaBits);
        ++exponent;
    }
    const int biased = exponent - 1 + Bias;
    if (biased > 255) return false;
    if (biased < 1) return true;   // underflow: the format has no smaller value than 2^-128
    uint64_t mantissa = static_cast<uint64_t>(scaled) - (uint64_t{1} << MantissaBits);
    bytes[0] = static_cast<uint8_t>(biased);
    for (int i = 1; i <= 5; ++i) {
        bytes[i] = static_cast<uint8_t>(mantissa & 0xFF);
        mantissa >>= 8;
    }
    if (negative) bytes[5] = static_cast<uint8_t>(bytes[5] | 0x80);
    return true;
}

double Real6ToDouble(const Real6& bytes)
{
    if (bytes[0] == 0) return 0.0;
    uint64_t mantissa = bytes[5] & 0x7F;
    for (int i = 4; i >= 1; --i) mantissa = (mantissa << 8) | bytes[i];
    const double magnitude =
        std::ldexp(static_cast<double>(mantissa + (uint64_t{1} << MantissaBits)), bytes[0] - Bias - MantissaBits);
    return (bytes[5] & 0x80) != 0 ? -magnitude : magnitude;
}
