// The steel section library: reading section records, filling a property
// row by structure type, and the pick from a section file through the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/program_globals.h"
#include "common/record_fields.h"
#include "devices/display.h"
#include "files/list_picker.h"
#include "input/steel_sections.h"
#include "job/table_record.h"
#include "platform/pc.h"
#include "profiles/profiles.h"
#include "screen/menu_keys.h"
#include "screen/text.h"
#include "shell/screen_cells.h"
#include "support/named_cases.h"
#include "support/test_machine.h"

namespace {

using test::PrintTo;

// Builds a record with just the five fields the tests feed to ParseSectionRecord. The offsets are
// written out here rather than taken from the parser, so a shift in the parser's layout shows up
// as a failure.
SectionRecordBytes SectionBytes(const std::string& name, double area, double first, double second, double torsion)
{
    // Bytes that no field covers stay zero, so two records built from the same values compare
    // equal.
    SectionRecordBytes bytes{};
    PutString(bytes, 0, 15, name);
    PutReal(bytes, 106, area);
    PutReal(bytes, 112, first);
    PutReal(bytes, 118, second);
    PutReal(bytes, 196, torsion);
    return bytes;
}

// Cells are numbered from 1 but the vector from 0, so cell i ends up at index i - 1.
std::vector<std::string> Cells(const TableRecord& row, int count)
{
    std::vector<std::string> cells;
    for (int i = 1; i <= count; ++i) cells.push_back(CellText(row, i));
    return cells;
}

// A row whose every cell says which it is, so kept cells can be seen.
TableRecord MarkedRow()
{
    TableRecord row;
    for (int i = 1; i <= RecordCellLimit; ++i) SetCellText(row, i, "c" + std::to_string(i));
    return row;
}

// The profile in use is program-wide state. Resetting it in the destructor restores it even when a
// failed assertion leaves the test early, so the next test doesn't inherit this one's columns.
class ProfileScope {
public:
    explicit ProfileScope(const StructureTypeProfile& profile) { UseProfile(profile); }
    ~ProfileScope() { ResetProfileState(); }
};

TEST(SteelSectionRecord, NameAndTheFourRealsAtTheirOffsets)
{
    // The four numbers all differ, so two swapped offsets cannot pass unnoticed.
    const SteelSection s = ParseSectionRecord(SectionBytes("305x165x40", 51.3, 8500, 764, 14.7));
    EXPECT_EQ(s.name, "305x165x40");
    EXPECT_NEAR(s.area, 51.3, 1e-9);
    EXPECT_NEAR(s.firstMoment, 8500, 1e-9);
    EXPECT_NEAR(s.secondMoment, 764, 1e-9);
    EXPECT_NEAR(s.torsion, 14.7, 1e-9);
}

// The length of cells also sets how many columns are compared, so each list has to reach past the
// filled columns to prove that the later ones are kept.
struct FillCase {
    const char* name;
    const StructureTypeProfile* profile;
    std::vector<std::string> cells;   // the row's stored cells after the fill
};

class SectionFill : public ::testing::TestWithParam<FillCase> {};

TEST_P(SectionFill, FillsTheTypesColumnsAndKeepsTheRest)
{
    // FillSectionRow takes no profile argument, so the type has to be in use before the call.
    ProfileScope scope(*GetParam().profile);
    TableRecord row = MarkedRow();
    // Areas go from cm² to m² (53.2 becomes 5.320E-3) and moments from cm⁴ to m⁴ (8500 becomes
    // 8.500E-5, 764 becomes 7.640E-6, 14.7 becomes 1.470E-7).
    FillSectionRow(ParseSectionRecord(SectionBytes("x", 53.2, 8500, 764, 14.7)), row);
    const std::vector<std::string>& expected = GetParam().cells;
    EXPECT_EQ(Cells(row, static_cast<int>(expected.size())), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Types, SectionFill,
    ::testing::Values(
        // E, G, Density, A, Ix, Iy1, Iy2, Iy3, Iy4, Iz1, Iz2, Iz3, Iz4
        FillCase{"rigid3d", &Rigid3dProfile, {"2.1E8", "0.8E8", "78.5", "5.320E-3", "1.470E-7", "8.500E-5", "c7", "c8", "c9",
                                   "7.640E-6", "c11", "c12", "c13"}},
        // E, G, Density, A, Ix, Iy1, Iy2, Iy3, Iy4
        FillCase{"grid2d", &Grid2dProfile, {"2.1E8", "0.8E8", "78.5", "5.320E-3", "1.470E-7", "8.500E-5", "c7", "c8", "c9"}},
        // E, Density, A, Iy1, Iy2, Iy3, Iy4
        FillCase{"rigid2d", &Rigid2dProfile, {"2.1E8", "78.5", "5.320E-3", "8.500E-5", "c5", "c6", "c7"}},
        FillCase{"pin3d", &Pin3dProfile, {"2.1E8", "78.5", "5.320E-3", "c4"}},
        FillCase{"pin2d", &Pin2dProfile, {"2.1E8", "78.5", "5.320E-3", "c4"}}),
    test::CaseName{});

// Each filled value keeps as many figures as its 8 characters hold and
// reads back through the cells' own number conversion.
TEST(SectionFillValues, AsManyFiguresAsTheCellHolds)
{
    // With this profile the area lands in column 3, which is the cell read back below.
    ProfileScope scope(Pin2dProfile);
    // The exponent takes its characters first: E-3 leaves five for the mantissa (9.310), E-10
    // leaves four (7.12) and E0 leaves six (1.2345). 99.99996 scales to 9.999996E-3, which at four
    // figures would round to 10.000, so it has to become 1.000E-2.
    const std::pair<double, const char*> cases[] = {
        {93.1, "9.310E-3"},      // cm² to m²
        {99.99996, "1.000E-2"},  // rounding moves the exponent
        {0.00000712, "7.12E-10"},  // a two-digit exponent leaves room for three figures
        {12345.0, "1.2345E0"},
    };
    for (const auto& [area, text] : cases) {
        TableRecord row = MarkedRow();
        FillSectionRow(ParseSectionRecord(SectionBytes("x", area, 1, 1, 1)), row);
        EXPECT_EQ(CellText(row, 3), text) << area;
        // The tolerance is relative: 5.0E-4 is the worst rounding error of a four-figure mantissa,
        // half a unit in the last place of 1.000.
        EXPECT_NEAR(CellReal(row, 3), area * 1.0E-4, area * 1.0E-4 * 5.0E-4) << text;
    }
}

// The section files the build makes from the readable tables: whole records,
// the closing all-zero record, names the list can show, major axis first.
TEST(SuppliedSectionFiles, AreWellFormed)
{
    for (const std::string type : {"UB", "UC", "RSC", "RSA", "SHS", "RHS", "CHS"}) {
        std::ifstream in(std::string(VARDO_DATA_DIR) + "/STEEL." + type, std::ios::binary);
        ASSERT_TRUE(in) << type;
        const std::vector<char> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A remainder means a cut record, which the division below would silently drop.
        ASSERT_EQ(data.size() % SectionRecordSize, 0u) << type;
        const size_t records = data.size() / SectionRecordSize;
        // At least one section and the closing record.
        ASSERT_GE(records, 2u) << type;
        // The closing record is not a list entry, so it is left out of the count. 512 entries end
        // at names[511], the last one the long-file test below finds filled.
        EXPECT_LE(records - 1, 512u) << type;
        for (size_t r = 0; r < records; ++r) {
            SectionRecordBytes bytes{};
            std::copy_n(data.begin() + static_cast<std::ptrdiff_t>(r * SectionRecordSize), SectionRecordSize,
                        bytes.begin());
            // The closing record has no name and no area, so the loop stops before the checks that
            // follow could fail on it.
            if (r + 1 == records) {
                EXPECT_EQ(bytes, SectionRecordBytes{}) << type << " has no closing record";
                break;
            }
            const SteelSection s = ParseSectionRecord(bytes);
            EXPECT_GE(s.name.size(), 1u);
            // The list cuts names after 13 characters, as the long-name test below shows, so a
            // longer one would not be shown whole.
            EXPECT_LE(s.name.size(), 13u);
            EXPECT_GT(s.area, 0.0) << type << " " << s.name;
            // Equal values are allowed because square and circular sections have no major axis.
            EXPECT_GE(s.firstMoment, s.secondMoment) << type << " " << s.name;
            EXPECT_GT(s.torsion, 0.0) << type << " " << s.name;
        }
    }
    // The missing-file test below relies on RSJ being a type without a file.
    EXPECT_FALSE(std::filesystem::exists(std::string(VARDO_DATA_DIR) + "/STEEL.RSJ"));
}

class SteelPick : public ::testing::Test {
protected:
    SteelPick()
    {
        UseProfile(Rigid3dProfile);
        InitDisplay();
        FileNames.Clear();
    }
    ~SteelPick() override
    {
        FileNames.Clear();
        ResetProfileState();
    }

    // A section file of the user's own in the start-up directory.
    void WriteSectionFile(const std::string& name, const std::vector<SectionRecordBytes>& records)
    {
        // A failed ASSERT_EQ returns from this helper only; the calling test carries on.
        pc::DosFile f;
        ASSERT_EQ(pc::FileRewrite(f, Display.HomeDirectory + name, SectionRecordSize), 0);
        for (const SectionRecordBytes& r : records) pc::FileWrite(f, r.data(), 1);
        pc::FileClose(f);
    }

    // Members are built before the constructor body runs and destroyed after the destructor body,
    // so the machine is there for both InitDisplay and the final resets.
    test::TestMachine machine_;
};

TEST_F(SteelPick, ChosenSectionOfTheSuppliedFileFillsTheRow)
{
    // The second universal beam: A 629 cm², Iy 1028000, Iz 26800, It 4400 cm⁴.
    machine_.Type(test::KeyRight + test::KeyEnter);
    TableRecord row = MarkedRow();
    std::string cell = "\\UB";
    PickSteelSection("UB", row, cell);
    EXPECT_EQ(Screen.LastKey, 13);
    // The rigid3d columns again, with the beam's values scaled: 629 gives 6.290E-2, 4400 gives
    // 4.400E-5, 1028000 gives 1.028E-2 and 26800 gives 2.680E-4.
    EXPECT_EQ(Cells(row, 13), (std::vector<std::string>{"2.1E8", "0.8E8", "78.5", "6.290E-2", "4.400E-5", "1.028E-2", "c7",
                                                        "c8", "c9", "2.680E-4", "c11", "c12", "c13"}));
    EXPECT_EQ(FileNames.names[1], "1016x305x494");
    EXPECT_EQ(Screen.WindowDepth, 0);
}

TEST_F(SteelPick, ListIsTitledByTypeAndShowsTheNames)
{
    TableRecord row;
    std::string cell;
    // No keys are queued, so the pick ends in ProgramEnd while waiting for one, which leaves the
    // list on the screen for the dump.
    EXPECT_THROW(PickSteelSection("RSA", row, cell), pc::ProgramEnd);
    const std::string screen = test::ScreenDump();
    EXPECT_NE(screen.find("RSA Steel Sections"), std::string::npos);
    EXPECT_NE(screen.find("200x200x24"), std::string::npos);
}

TEST_F(SteelPick, EscLeavesTheRowAndTheTypedName)
{
    // The selection is moved first, so Esc is tested with an entry other than the first one
    // highlighted.
    machine_.Type(test::KeyDown + test::KeyEsc);
    TableRecord row = MarkedRow();
    std::string cell = "\\uc";
    PickSteelSection("UC", row, cell);
    EXPECT_EQ(Screen.LastKey, 27);
    EXPECT_EQ(cell, "\\uc");
    EXPECT_EQ(Cells(row, 3), (std::vector<std::string>{"c1", "c2", "c3"}));
}

TEST_F(SteelPick, MissingFileReports2014AndEmptiesTheCellText)
{
    TableRecord row = MarkedRow();
    std::string cell = "\\RSJ";
    EXPECT_THROW(PickSteelSection("RSJ", row, cell), pc::ProgramEnd);
    EXPECT_NE(test::ScreenDump().find("Cant find specified Section file"), std::string::npos);

    // The first call had no key to answer the box and ended there. With "C" queued the pick
    // returns, and unlike Esc it clears the typed name.
    machine_.Type("C");
    PickSteelSection("RSJ", row, cell);
    EXPECT_EQ(Screen.LastKey, 1);
    EXPECT_EQ(cell, "");
    EXPECT_EQ(Cells(row, 2), (std::vector<std::string>{"c1", "c2"}));
}

TEST_F(SteelPick, AllZeroFirstRecordGivesAnEmptyList)
{
    // The file in the start-up directory is used instead of the supplied UB file. Its all-zero
    // record ends the list at once, so "after" is never listed and Enter has nothing to fill from.
    WriteSectionFile("STEEL.UB", {SectionRecordBytes{}, SectionBytes("after", 1, 1, 1, 1)});
    machine_.Type(test::KeyEnter);
    TableRecord row = MarkedRow();
    std::string cell;
    PickSteelSection("UB", row, cell);
    EXPECT_EQ(FileNames.names[0], "");
    EXPECT_EQ(CellText(row, 1), "c1");
}

TEST_F(SteelPick, LongNamesAreCutAndALongFileFillsOnlyTheList)
{
    std::vector<SectionRecordBytes> records;
    records.push_back(SectionBytes("ABCDEFGHIJKLMNO", 10, 2, 1, 1));
    // Record 0 is the long name, so S1 to S599 sit at their own index and S511 is the last that
    // fits. No closing record is written: reading has to stop because the list is full.
    for (int i = 1; i < 600; ++i) records.push_back(SectionBytes("S" + std::to_string(i), 10, 2, 1, 1));
    WriteSectionFile("STEEL.CHS", records);
    machine_.Type(test::KeyEnter);
    TableRecord row;
    std::string cell;
    PickSteelSection("CHS", row, cell);
    EXPECT_EQ(FileNames.names[0], "ABCDEFGHIJKLM");
    EXPECT_EQ(FileNames.names[511], "S511");
    // Enter takes the first entry, whose area of 10 cm² is 1.000E-3 m².
    EXPECT_EQ(CellText(row, 4), "1.000E-3");
}

TEST_F(SteelPick, BackslashCommandDispatchesByType)
{
    TableRecord row = MarkedRow();
    std::string cell = "\\ub";
    EXPECT_THROW(RunSectionCommand("\\ub", row, cell), pc::ProgramEnd);
    EXPECT_NE(test::ScreenDump().find("UB Steel Sections"), std::string::npos);
    // ProgramEnd left the list open on the screen. Starting afresh keeps its text out of the next
    // dump.
    ResetProgramGlobal(Screen);
    InitDisplay();

    EXPECT_THROW(RunSectionCommand("\\user", row, cell), pc::ProgramEnd);
    EXPECT_NE(test::ScreenDump().find("Choice not available"), std::string::npos);
    ResetProgramGlobal(Screen);
    InitDisplay();

    // A name that is no section type does nothing and asks nothing.
    RunSectionCommand("\\XYZ", row, cell);
    // A backslash alone names an empty type. With no keys queued, a wait for input would throw
    // ProgramEnd, so a plain return shows that nothing was asked.
    RunSectionCommand("\\", row, cell);
    EXPECT_EQ(CellText(row, 1), "c1");
    EXPECT_EQ(cell, "\\ub");
}

}  // namespace
