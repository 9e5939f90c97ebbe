// Where a model's text holds the rows of its tables, found by a scan of its
// brackets and quotes alone, so that the rows can be cut into runs and read
// on several threads: the arrays of "nodes", "elements", "properties" and
// "supports" and of each load case's "elementLoads" and "nodeLoads", and
// places between their rows at which to cut them.
//
// The scan trusts nothing it finds: every run it gives must still be parsed
// as JSON, and where it cannot be sure of what it sees (a key with an
// escape, a key and its value on two lines, a raw control character in a
// string) it finds nothing, and the text is read whole.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The rows of one table in the text.
struct TableSpan {
    std::string_view Key;        // "nodes" .. "nodeLoads", as the text spells it
    bool InLoadCase = false;     // the key of a load case, not of the model
    size_t Begin = 0, End = 0;   // the array's inside, between its brackets
    size_t Rows = 0;
    // Where the rows may be cut: the offset of a comma between two rows and
    // the number of rows before it, in the text's order.
    struct Cut {
        size_t At = 0, RowsBefore = 0;
    };
    std::vector<Cut> Cuts;
};

// The tables' spans of text in its order, with a cut at most about every
// grain bytes, scanned on up to threads threads (the text split at its line
// ends, which no JSON string holds raw). False when the scan cannot be sure.
bool FindTableSpans(std::string_view text, size_t grain, int threads, std::vector<TableSpan>& spans);
