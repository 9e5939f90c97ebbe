// The help viewer: which records a topic shows, paging and its limits, the
// window on each grid, and a missing or short help file.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "common/program_globals.h"
#include "devices/display.h"
#include "screen/help_viewer.h"
#include "screen/text.h"
#include "shell/screen_cells.h"
#include "menu_keys.h"
#include "support/test_machine.h"

namespace {

using namespace test;

// The help file as built, read straight from the data directory.
std::vector<std::string> HelpRecords()
{
    std::ifstream file(std::string(VARDO_DATA_DIR) + "/VARDO.HLP", std::ios::binary);
    std::vector<std::string> records;
    std::string record(HelpRecordSize, '\0');
    while (file.read(record.data(), HelpRecordSize))
        records.push_back(record.substr(0, HelpShownBytes));
    return records;
}

class HelpViewerTest : public ::testing::Test {
protected:
    explicit HelpViewerTest(pc::Adapter adapter = pc::Adapter::Ega) : machine_(adapter)
    {
        InitDisplay();
        ResetProgramGlobal(Help);
        Help.HelpFilePath = "VARDO.HLP";
    }
    ~HelpViewerTest() override { ResetProgramGlobal(Help); }

    // The viewer caught waiting after keys: its window is still up.
    void ShowAfter(int16_t topic, const std::string& keys)
    {
        machine_.Type(keys);
        EXPECT_THROW(ShowHelp(topic), pc::ProgramEnd);
    }

    int Top() const { return Display.LastTextRow - 12; }
    int Left() const { return Display.LastTextColumn - 29; }
    std::string Row(int k) const { return CellsAt(Top() + k, Left(), 29); }

    TestMachine machine_;
    const std::vector<std::string> records_ = HelpRecords();
};

TEST_F(HelpViewerTest, TheBuiltFileHasEveryTopicsRecords)
{
    ASSERT_EQ(records_.size(), 657u);
    std::ifstream file(std::string(VARDO_DATA_DIR) + "/VARDO.HLP", std::ios::binary);
    std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    for (size_t r = 0; r < 657; ++r)
        EXPECT_EQ(all.substr(r * 32 + 29, 3), " \r\n") << "record " << r;
}

TEST_F(HelpViewerTest, TopicOnePagesTwelveLinesAtATime)
{
    ShowAfter(1, "");
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(Row(k), records_[static_cast<size_t>(k)]);
    EXPECT_EQ(CellsAt(Top() - 1, (Left() + Left() + 28 - 4) / 2, 4), "Help");
    EXPECT_EQ(CellsAt(Top() + 12, (Left() + Left() + 28 - 19) / 2, 19), "<Pg Up><Pg Dn><ESC>");
    PopWindow();

    ShowAfter(1, KeyPgDn + KeyPgDn);
    for (int k = 0; k < 12; ++k)
        EXPECT_EQ(Row(k), records_[static_cast<size_t>(24 + k)]);
    PopWindow();

    // A third PgDn leaves the last record alone in the first row; more
    // change nothing.
    ShowAfter(1, KeyPgDn + KeyPgDn + KeyPgDn + KeyPgDn);
    EXPECT_EQ(Row(0), records_[36]);
    for (int k = 1; k < 12; ++k)
        EXPECT_EQ(Row(k), std::string(29, ' '));
    PopWindow();
}

TEST_F(HelpViewerTest, LineKeysAndLimits)
{
    struct Case {
        const char* name;
        std::string keys;
        size_t firstRecord;
    };
    const Case cases[] = {
        {"PgUp on the first page", KeyPgUp, 0},
        {"Up on the first line", KeyUp, 0},
        {"Down one line", KeyDown + KeyDown, 2},
        {"Down then Up", KeyDown + KeyDown + KeyUp, 1},
        {"PgDn then PgUp", KeyPgDn + KeyPgUp, 0},
        {"letters and Enter are ignored", "x\rq" + KeyDown, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ShowAfter(1, c.keys);
        EXPECT_EQ(Row(0), records_[c.firstRecord]);
        PopWindow();
    }
}

TEST_F(HelpViewerTest, ATwoLineTopicLeavesTheOtherRowsBlank)
{
    ShowAfter(28, "");
    EXPECT_EQ(Row(0), records_[601]);
    EXPECT_EQ(Row(1), records_[602]);
    for (int k = 2; k < 12; ++k)
        EXPECT_EQ(Row(k), std::string(29, ' '));
}

TEST_F(HelpViewerTest, EscClosesAndPutsTheScreenBack)
{
    WriteText(35, 60, 0x0E, "underneath");
    machine_.Type(KeyPgDn + "\x1B");
    ShowHelp(1);
    EXPECT_EQ(Screen.WindowDepth, 0);
    EXPECT_EQ(CellsAt(35, 60, 10), "underneath");
    EXPECT_EQ(Screen.LastKey, 27);
}

TEST_F(HelpViewerTest, ATopicBeyondTheIndexShowsNothing)
{
    Help.HelpFilePath = "NO-SUCH.HLP";
    ShowHelp(34);
    EXPECT_EQ(Screen.WindowDepth, 0);
    EXPECT_TRUE(machine_.host.keys.empty());
}

TEST_F(HelpViewerTest, AMissingFileIsReportedAndTheCallerGoesOn)
{
    Help.HelpFilePath = "NO-SUCH.HLP";
    machine_.Type("c");
    ShowHelp(1);
    EXPECT_EQ(Screen.WindowDepth, 0);

    Help.ManualMode = true;
    Help.ManualFilePath = "NO-SUCH.DOC";
    EXPECT_THROW(ShowHelp(0), pc::ProgramEnd);
    EXPECT_NE(ScreenDump().find("Manual file missing"), std::string::npos);
}

TEST_F(HelpViewerTest, AShortFileReportsEachMissingLine)
{
    {
        std::ofstream file(machine_.directory / "SHORT.HLP", std::ios::binary);
        for (int r = 0; r < 3; ++r)
            file << "line " << r << std::string(23, ' ') << " \r\n";
    }
    Help.HelpFilePath = "SHORT.HLP";
    // Lines 4 to 12 of the first page are missing: one "Disk read error"
    // box each, answered with C, then ESC.
    machine_.Type(std::string(9, 'c') + "\x1B");
    ShowHelp(1);
    EXPECT_TRUE(machine_.host.keys.empty());
    EXPECT_EQ(Screen.WindowDepth, 0);
}

class HelpViewerOnCga : public HelpViewerTest {
protected:
    HelpViewerOnCga() : HelpViewerTest(pc::Adapter::Cga) {}
};

TEST_F(HelpViewerOnCga, WindowsOnA25RowGrid)
{
    ShowAfter(1, "");
    EXPECT_EQ(RowCells(11)[49], U'┌');
    EXPECT_EQ(RowCells(24)[79], U'┘');
    PopWindow();

    {
        std::ofstream file(machine_.directory / "MANUAL.DOC", std::ios::binary);
        for (int r = 0; r < 1031; ++r) {
            std::string line = "manual line " + std::to_string(r);
            line.resize(56, ' ');
            file << line << " \r\n";
        }
    }
    Help.ManualMode = true;
    Help.ManualFilePath = "MANUAL.DOC";
    ShowAfter(0, KeyDown);
    EXPECT_EQ(RowCells(11)[22], U'┌');
    EXPECT_EQ(RowCells(24)[79], U'┘');
    EXPECT_EQ(CellsAt(12, 23, 13), "manual line 1");
    EXPECT_EQ(CellsAt(11, (23 + 78 - 6) / 2, 6), "Manual");
}

}  // namespace
