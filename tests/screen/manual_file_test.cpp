// The manual as built: fixed 59-byte records that the viewer shows 56 bytes
// of, enough records for the smallest screen to page to its last line, and
// all of its text within what the largest screen reaches.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "screen/help_viewer.h"

namespace {

TEST(ManualFile, RecordsOfFiftyNineBytesWithTheTextEndingByRecord1012)
{
    std::ifstream file(std::string(VARDO_DATA_DIR) + "/VARDO.DOC", std::ios::binary);
    ASSERT_TRUE(file) << "VARDO.DOC is not built";
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    ASSERT_EQ(all.size() % ManualRecordSize, 0u);
    const size_t records = all.size() / ManualRecordSize;
    // A 25-row screen numbers its lines from row 12 up to 1042.
    EXPECT_GE(records, static_cast<size_t>(ManualLastLine - 12 + 1));

    size_t lastText = 0;
    for (size_t r = 0; r < records; ++r) {
        const std::string record = all.substr(r * ManualRecordSize, ManualRecordSize);
        // Text in the last three bytes would be a line wider than the window.
        EXPECT_EQ(record.substr(ManualShownBytes), " \r\n") << "record " << r;
        if (record.substr(0, ManualShownBytes).find_first_not_of(' ') != std::string::npos)
            lastText = r;
    }
    EXPECT_GT(lastText, 0u);
    // A 43-row screen (top row 30) reaches record 1042 - 30 and no further.
    EXPECT_LE(lastText, static_cast<size_t>(ManualLastLine - 30));
    EXPECT_EQ(all.substr(0, 16), "VARDO USER MANUA");
}

}  // namespace
