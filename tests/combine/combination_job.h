// A small job with a results file of chosen values, for the combination
// and listing tests: the job machine with its tables set, the results file
// written record by record at the numbers the file layout gives, and opened
// for reading as the results menu opens it. Every value is a multiple of
// 1/8, so that the sums of the tests are exact.
#pragma once

#include <string>
#include <vector>

#include "analysis/results_file.h"
#include "combine/combination_state.h"
#include "combine/combinations.h"
#include "common/record_fields.h"
#include "job/job_machine.h"

namespace test {

enum class Kind { Node, End1, End2, Support };

// The value the file holds for one object (node, element or support row,
// from 1), load case and component (from 1): case 1 positive, case 2
// negative and twice as large, case 3 half of case 1; end 2 the reverse
// sign of end 1.
inline double StoredValue(Kind kind, int object, int loadCase, int q)
{
    const double caseFactor = loadCase == 1 ? 1.0 : loadCase == 2 ? -2.0 : 0.5;
    const double base = kind == Kind::Node ? object : kind == Kind::Support ? 100 + object : 10 + object;
    return caseFactor * (kind == Kind::End2 ? -1.0 : 1.0) * (base + q / 8.0);
}

class CombinationJob : public JobMachine {
protected:
    // nodes in a row along x, element m from node m to m + 1, support row j
    // at node j, all with a results file of loadCases cases.
    void MakeJob(const StructureTypeProfile& profile, int nodes, int elements, int supports, int loadCases)
    {
        OpenNewJob(profile);
        std::vector<std::vector<std::string>> coords, members, bounds;
        for (int j = 1; j <= nodes; ++j) coords.push_back({std::to_string(j), "0"});
        for (int m = 1; m <= elements; ++m) members.push_back({std::to_string(m), std::to_string(m + 1), "1", "1"});
        for (int j = 1; j <= supports; ++j) bounds.push_back({std::to_string(j), "F", "F"});
        SetTable(CoordinateTable, coords);
        SetTable(ElementTable, members);
        SetTable(SupportTable, bounds);
        JobHeader.LoadCaseCount = static_cast<int16_t>(loadCases);
        JobHeader.ModelSize = 10.0;
        JobHeader.ResultsValid = 1;

        const int e = profile.ForcesPerEnd, lc = loadCases;
        ASSERT_EQ(pc::FileRewrite(ResultsFile, JobPath + ".R1", static_cast<uint16_t>(6 * e)), 0);
        const auto put = [&](int32_t record, Kind kind, int object, int loadCase) {
            std::vector<uint8_t> bytes(static_cast<size_t>(6 * e), 0);
            for (int q = 1; q <= e; ++q)
                ASSERT_TRUE(PutReal(bytes, static_cast<size_t>(6 * (q - 1)), StoredValue(kind, object, loadCase, q)));
            ASSERT_EQ(pc::FileSeek(ResultsFile, record), 0);
            ASSERT_EQ(pc::FileWrite(ResultsFile, bytes.data(), 1), 0);
        };
        for (int L = 1; L <= lc; ++L) {
            for (int j = 1; j <= nodes; ++j) put((j - 1) * lc + L - 1, Kind::Node, j, L);
            for (int m = 1; m <= elements; ++m) {
                put(nodes * lc + 2 * (m - 1) * lc + 2 * (L - 1), Kind::End1, m, L);
                put(nodes * lc + 2 * (m - 1) * lc + 2 * (L - 1) + 1, Kind::End2, m, L);
            }
            for (int j = 1; j <= supports; ++j) put((nodes + 2 * elements + j - 1) * lc + L - 1, Kind::Support, j, L);
        }
        ASSERT_EQ(pc::FileClose(ResultsFile), 0);
        ASSERT_EQ(pc::FileReset(ResultsFile, JobPath + ".R1", static_cast<uint16_t>(6 * e), true), 0);
        SizeResultArrays();
    }

    // Combination k from text, which must be accepted.
    static void Define(int k, const std::string& text)
    {
        ASSERT_TRUE(ParseCombination(k, text)) << text;
    }
};

}  // namespace test
