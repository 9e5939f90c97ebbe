/*
 * Checks the conversions between text and numbers against tables of exact results. ValInteger and
 * ValReal return 0 or the position where reading failed, counted from 1, and hand the value back
 * through their second argument. StrReal, StrFixed and StrInt go the other way and pad on the left
 * to a width. The tables fix the edges: blanks, signs, overflow, rounding and fields too narrow
 * for the number.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "common/pascal_text.h"

namespace {

struct IntegerCase {
    std::string text;
    int16_t code;   // 0, or the position Val reports
    int16_t value;
};

TEST(PascalVal, Integers)
{
    // Text that ends too early reports the position after its end: 1 for an empty text, 4 for
    // three blanks. Overflow reports the digit that breaks the range: 9999 fits, so 99999999 fails
    // at 5. Leading blanks are skipped, but a trailing one is an error.
    const IntegerCase cases[] = {
        {"12", 0, 12},       {" 12", 0, 12},       {"   -7", 0, -7},   {"+3", 0, 3},
        {"32767", 0, 32767}, {"-32768", 0, -32768}, {"007", 0, 7},
        {"12 ", 3, 0},       {"12a", 3, 0},         {"", 1, 0},       {"   ", 4, 0},
        {"-", 2, 0},         {"1.5", 2, 0},         {"32768", 5, 0},  {"-32769", 6, 0},
        {"99999999", 5, 0},  {"$10", 1, 0},
    };
    for (const IntegerCase& c : cases) {
        // Starts at a value not in the table, so that a failed conversion must be seen to write 0.
        int16_t value = 99;
        EXPECT_EQ(ValInteger(c.text, value), c.code) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
}

struct RealCase {
    std::string text;
    bool converts;
    double value;
};

TEST(PascalVal, Reals)
{
    // The range is treated unevenly: 1E-50 is too small and converts to 0, while 1E39 is too large
    // and fails.
    const RealCase cases[] = {
        {"1.5E3", true, 1500.0},  {" 12", true, 12.0},      {"-0.125", true, -0.125}, {"+2.5", true, 2.5},
        {"1e+2", true, 100.0},    {" -1.25e-1", true, -0.125}, {".5", true, 0.5},      {"5.", true, 5.0},
        {"2.1E8", true, 2.1e8},   {"1E-50", true, 0.0},     {"1.7E38", true, 1.7e38},
        {"12 ", false, 0.0},      {"12a", false, 0.0},      {"", false, 0.0},         {".", false, 0.0},
        {"1E", false, 0.0},       {"E5", false, 0.0},       {"1E+", false, 0.0},      {"1.5.2", false, 0.0},
        {"1E39", false, 0.0},     {"-1E39", false, 0.0},    {"1,5", false, 0.0},      {"R10", false, 0.0},
    };
    for (const RealCase& c : cases) {
        double value = 99.0;
        const int16_t code = ValReal(c.text, value);
        EXPECT_EQ(code == 0, c.converts) << '"' << c.text << '"';
        EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
    double value = 0.0;
    EXPECT_EQ(ValReal("12a", value), 3);
    EXPECT_EQ(ValReal("12 ", value), 3);
    EXPECT_EQ(ValReal("", value), 1);
}

struct StrRealCase {
    double x;
    int width;
    std::string text;
};

TEST(PascalStr, ExponentNotation)
{
    // The width sets the decimals, width - 7 held between 1 and 10: width 10 gives three, width 3
    // still gives one, and width 20 gives ten with blanks in front.
    const StrRealCase cases[] = {
        {1.5, 8, " 1.5E+00"},
        {53.2e-4, 8, " 5.3E-03"},        // a section's area in m²
        {-1.5, 8, "-1.5E+00"},
        {0.0, 8, " 0.0E+00"},
        {9.96, 8, " 1.0E+01"},           // the rounding carries into the exponent
        {0.125, 8, " 1.3E-01"},          // halves round away from zero
        {0.1 * 1.25, 8, " 1.3E-01"},
        {2.1e8, 8, " 2.1E+08"},
        {1.5, 3, " 1.5E+00"},            // never fewer than one decimal
        {1.5, 10, " 1.500E+00"},
        {1.5, 17, " 1.5000000000E+00"},
        {1.5, 20, "    1.5000000000E+00"},
        {-123456.0, 12, "-1.23456E+05"},
        {1.0e-30, 8, " 1.0E-30"},
    };
    for (const StrRealCase& c : cases) EXPECT_EQ(StrReal(c.x, c.width), c.text) << c.x << ":" << c.width;
}

struct StrFixedCase {
    double x;
    int width;
    int decimals;
    std::string text;
};

TEST(PascalStr, FixedNotationAndIntegers)
{
    // Halves round away from zero, and a value that rounds to zero loses its minus sign. Negative
    // decimals select the exponent notation.
    const StrFixedCase cases[] = {
        {128.0, 10, 3, "   128.000"},
        {-12.5, 10, 3, "   -12.500"},
        {0.00012345, 11, 4, "     0.0001"},
        {-1234.56789, 11, 4, " -1234.5679"},
        {2.5, 0, 0, "3"},
        {-0.6, 0, 0, "-1"},
        {0.4, 3, 0, "  0"},
        {-0.0001, 9, 3, "    0.000"},
        {99.9996, 9, 3, "  100.000"},
        {1.0e12, 0, 2, "1000000000000.00"},
        {0.0, 9, 2, "     0.00"},
        {123456789.0, 5, 2, "123456789.00"},   // a field too narrow grows
        {1.5, 8, -1, " 1.5E+00"},
    };
    for (const StrFixedCase& c : cases)
        EXPECT_EQ(StrFixed(c.x, c.width, c.decimals), c.text) << c.x << ":" << c.width << ":" << c.decimals;
    EXPECT_EQ(StrInt(42, 3), " 42");
    EXPECT_EQ(StrInt(-5, 1), "-5");
    EXPECT_EQ(StrInt(12345, 3), "12345");
}

}  // namespace
