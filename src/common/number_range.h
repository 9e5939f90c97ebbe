// The numbers first..last as int16_t, for loops over a count read from a
// file: "for (int16_t i = 1; i <= count; ++i)" never ends when the count is
// 32767, the type's largest value, where this range ends for every value.
#pragma once

#include <cstdint>

struct NumberRange {
    struct Iterator {
        int32_t value;
        int16_t operator*() const { return static_cast<int16_t>(value); }
        Iterator& operator++()
        {
            ++value;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return value != other.value; }
    };
    int32_t first;
    int32_t last;
    Iterator begin() const { return Iterator{first}; }
    Iterator end() const { return Iterator{last < first ? first : last + 1}; }
};

// first..last, empty when last < first.
constexpr NumberRange Numbers(int16_t first, int16_t last) { return NumberRange{first, last}; }
