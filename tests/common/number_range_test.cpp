// Loops over counts read from files end for every value of the count's type.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "common/number_range.h"

namespace {

// A loop with an int16_t counter and i <= last cannot end at INT16_MAX, since no value of the type
// exceeds it. A last below first must give no pass at all.
TEST(NumberRange, EndsForEveryCountIncludingTheTypesExtremes) {
    struct Case {
        int16_t first, last;
        int32_t count;
    };
    for (const Case c : {Case{1, INT16_MAX, INT16_MAX}, Case{1, -1, 0}, Case{1, INT16_MIN, 0}, Case{2, 1, 0},
                         Case{INT16_MAX, INT16_MAX, 1}, Case{INT16_MIN, INT16_MAX, 65536}}) {
        int32_t seen = 0;
        int16_t last = 0;
        for (const int16_t i : Numbers(c.first, c.last)) {
            ++seen;
            last = i;
        }
        EXPECT_EQ(seen, c.count) << c.first << ".." << c.last;
        // An empty range leaves last at its initial 0, which says nothing.
        if (c.count > 0) {
            EXPECT_EQ(last, c.last);
        }
    }
}

}  // namespace
