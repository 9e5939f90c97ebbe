// A number given to a model in code becomes the text a user would type into
// its cell: read back by the programs' own rules as the same number, or
// rounded to the figures a cell of 8 characters holds.
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "common/pascal_text.h"
#include "companion/model/cell_text.h"

namespace {

TEST(NumberCellText, TheShortestTextTheProgramsReadBack)
{
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {2.1E8, "2.1E8"},      {0.005, "0.005"},   {78.5, "78.5"},         {-10.0, "-10"},
        {1E-4, "0.0001"},      {2E-5, "0.00002"}, {2.5E-7, "2.5E-7"},     {0.0, "0"},             {-0.0, "0"},
        {12345678.0, "12345678"},
        // Past what 8 characters hold exactly: rounded, the closer form kept.
        {1.0 / 3.0, "0.333333"}, {123456789.0, "1.2346E8"}, {-1.23456789E-7, "-1.23E-7"},
    };
    for (const auto& c : cases) {
        const std::string text = NumberCellText(c.x);
        EXPECT_EQ(text, c.text) << c.x;
        double read = 0.0;
        EXPECT_EQ(ValReal(text, read), 0) << text;
        EXPECT_LE(std::abs(read - c.x), 5E-3 * std::abs(c.x)) << text;
    }
    EXPECT_EQ(NumberCellText(std::numeric_limits<double>::quiet_NaN()), "");
    EXPECT_EQ(NumberCellText(std::numeric_limits<double>::infinity()), "");
}

}  // namespace
