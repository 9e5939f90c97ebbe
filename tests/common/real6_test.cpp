/*
 * Checks the conversion between double and a six-byte real in both directions. The tests rest on
 * the layout: an exponent byte biased by 129, then 39 mantissa bits, low byte first, under an
 * implied leading 1, with the sign in the top bit of the last byte. They cover exact bytes,
 * rounding and both ends of the range.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "common/real6.h"

namespace {

struct KnownReal {
    double value;
    Real6 bytes;
};

TEST(Real6, KnownBytePatterns)
{
    // 10.0 is 1.25 * 2^3, so the exponent byte is 129 + 3 = 0x84 and the fraction 0.25 is 0x20 out
    // of 0x80 in the last byte.
    const KnownReal cases[] = {
        {0.0, {0x00, 0, 0, 0, 0, 0x00}},
        {1.0, {0x81, 0, 0, 0, 0, 0x00}},
        {-1.0, {0x81, 0, 0, 0, 0, 0x80}},
        {0.5, {0x80, 0, 0, 0, 0, 0x00}},
        {1.5, {0x81, 0, 0, 0, 0, 0x40}},
        {10.0, {0x84, 0, 0, 0, 0, 0x20}},
        {-2.0, {0x82, 0, 0, 0, 0, 0x80}},
        {1e10, {0xA2, 0x00, 0x00, 0xF9, 0x02, 0x15}},
        {std::ldexp(1.0, -128), {0x01, 0, 0, 0, 0, 0x00}},
    };
    for (const KnownReal& c : cases) {
        Real6 bytes{};
        EXPECT_TRUE(DoubleToReal6(c.value, bytes)) << c.value;
        EXPECT_EQ(bytes, c.bytes) << c.value;
        EXPECT_EQ(Real6ToDouble(c.bytes), c.value) << c.value;
    }
}

TEST(Real6, RoundsToNearestAndRoundTrips)
{
    Real6 bytes{};
    // Half an ulp above 1.0 goes to the even neighbour; a little more goes up.
    ASSERT_TRUE(DoubleToReal6(1.0 + std::ldexp(1.0, -40), bytes));
    EXPECT_EQ(Real6ToDouble(bytes), 1.0);
    ASSERT_TRUE(DoubleToReal6(1.0 + std::ldexp(1.0, -40) + std::ldexp(1.0, -50), bytes));
    EXPECT_EQ(Real6ToDouble(bytes), 1.0 + std::ldexp(1.0, -39));
    // Rounding up out of the mantissa carries into the exponent.
    ASSERT_TRUE(DoubleToReal6(2.0 - std::ldexp(1.0, -45), bytes));
    EXPECT_EQ(bytes, (Real6{0x82, 0, 0, 0, 0, 0}));

    for (const double x : {0.1, -123.456, 2.1e8, 5.32e-3, 1.0e-30, 1.0e30}) {
        ASSERT_TRUE(DoubleToReal6(x, bytes));
        EXPECT_NEAR(Real6ToDouble(bytes), x, std::fabs(x) * std::ldexp(1.0, -40)) << x;
    }
    ASSERT_TRUE(DoubleToReal6(Real6Max, bytes));
    EXPECT_EQ(bytes, (Real6{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F}));
    EXPECT_EQ(Real6ToDouble(bytes), Real6Max);
}

TEST(Real6, OutOfRangeIsRefusedAndTinyBecomesZero)
{
    Real6 bytes{};
    for (const double x : {1e39, -1e39, Real6Max * 1.0000001, double(INFINITY), double(NAN)}) {
        // Starts from non-zero bytes, so the zeros expected after a refusal must have been written
        // by the call.
        bytes.fill(0x55);
        EXPECT_FALSE(DoubleToReal6(x, bytes)) << x;
        EXPECT_EQ(bytes, Real6{}) << x;
    }
    // 1e-40 lies below 2^-128 (about 2.9E-39) and is accepted as zero, where a value too large is
    // refused.
    EXPECT_TRUE(DoubleToReal6(1e-40, bytes));
    EXPECT_EQ(bytes, Real6{});
    // Only the exponent byte says zero: a mantissa under a zero exponent is ignored.
    EXPECT_EQ(Real6ToDouble(Real6{0x00, 0x12, 0x34, 0x56, 0x78, 0x9A}), 0.0);
}

}  // namespace
