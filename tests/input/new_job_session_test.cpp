// A whole session through the headless runner: a new pin2d job created, its
// six tables typed, checked, listed and drawn; the job files then hold
// exactly the bytes of the job-data rules, and a second run that reopens the
// job shows the same tables.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/real6.h"
#include "host/headless/headless_session.h"
#include "profiles/profiles.h"
#include "shell/main_program.h"
#include "shell/program_state.h"
#include "shell/screen_cells.h"
#include "support/table_file_bytes.h"

namespace {

using test::Bytes;
using test::TableFile;

// Stores value low byte first, as the job files do: 259 would become 03 01. Nothing checks the
// range, so offset + 1 must lie inside bytes.
void PutInt16(Bytes& bytes, size_t offset, int value)
{
    bytes[offset] = static_cast<uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<uint8_t>((value >> 8) & 0xFF);
}

// A length byte followed by the characters: "Test truss" at 66 puts 10 in byte 66 and the text in
// 67 to 76. Bytes after the text are left alone, so in a zeroed buffer the rest of the field is
// expected to be zero too.
void PutString(Bytes& bytes, size_t offset, const std::string& text)
{
    bytes[offset] = static_cast<uint8_t>(text.size());
    for (size_t i = 0; i < text.size(); ++i) bytes[offset + 1 + i] = static_cast<uint8_t>(text[i]);
}

void PutReal(Bytes& bytes, size_t offset, double value)
{
    Real6 real{};
    // A failed ASSERT returns from this helper alone; the calling test runs on with the bytes at
    // offset unchanged.
    ASSERT_TRUE(DoubleToReal6(value, real));
    for (size_t i = 0; i < real.size(); ++i) bytes[offset + i] = real[i];
}

class NewJobSessionTest : public ::testing::Test {
protected:
    NewJobSessionTest()
    {
        // mkdtemp overwrites the X's in place, so it needs a writable string, and pattern then
        // holds the real name. A constructor cannot use ASSERT, hence the abort.
        std::string pattern = (std::filesystem::temp_directory_path() / "vardo-input-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        directory_ = pattern;
    }
    ~NewJobSessionTest() override
    {
        ResetProgramState();
        // With an error code remove_all reports failure instead of throwing, which in a destructor
        // would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(directory_, ignored);
    }

    // Program state is reset before the start, so a second Run in the same test can know the job
    // through the files in directory_ alone. The fixed clock keeps the output independent of the
    // time of day.
    headless::HeadlessResult Run(const std::string& keys)
    {
        ResetProgramState();
        headless::HeadlessOptions options;
        options.dir = directory_.string();
        options.keys = keys;
        options.clock = "1989-03-05 09:05:00";
        return headless::RunHeadless(options, [] { return MainProgram(Pin2dProfile); });
    }

    Bytes FileBytes(const std::string& name) const
    {
        std::ifstream in(directory_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // What a {screen} command of the script wrote, row by row.
    std::vector<std::u32string> Screen(const std::string& name) const
    {
        // A file that was not written gives an empty list, which At turns into "<no row>" instead
        // of reading out of range. Decoding to one element per character lets a screen column
        // serve as an index.
        std::ifstream in(directory_ / name);
        std::vector<std::u32string> rows;
        for (std::string line; std::getline(in, line);) rows.push_back(test::Utf8Cells(line));
        return rows;
    }

    std::string ScreenCommand(const std::string& name) const
    {
        return "{screen " + (directory_ / name).string() + "}";
    }

    std::filesystem::path directory_;
};

// count cells of a screen row from column, non-ASCII shown as '#'.
std::string At(const std::vector<std::u32string>& rows, int row, int column, int count)
{
    // Cells past the end of the row are left out, so the result can be shorter than count; a
    // comparison with a padded 32-cell text then fails.
    std::string text;
    if (row < 0 || row >= static_cast<int>(rows.size())) return "<no row>";
    for (int c = column; c < column + count && c < static_cast<int>(rows[static_cast<size_t>(row)].size()); ++c) {
        const char32_t ch = rows[static_cast<size_t>(row)][static_cast<size_t>(c)];
        text += ch < 0x80 ? static_cast<char>(ch) : '#';
    }
    return text;
}

TEST_F(NewJobSessionTest, TypedJobHasTheFileBytesAndReopensWithTheSameTables)
{
    // Each table is typed cell by cell between its menu letter and Esc. The element load has eight
    // cells: 3, -2 and six left empty by a bare Enter. The O after it switches the same window to
    // the node loads.
    const std::string typing =
        "<Esc>FOJOB<Enter>Test truss<Enter>T-1<Enter>"
        "IC0<Enter>0<Enter>3<Enter>0<Enter>3<Enter>4<Enter><Esc>"
        "E1<Enter>2<Enter>1<Enter>1<Enter>2<Enter>3<Enter>1<Enter>1<Enter>1<Enter>3<Enter>1<Enter>2<Enter><Esc>"
        "P2.1E8<Enter>78.5<Enter>1E-3<Enter><Esc>"
        "B1<Enter>D<Enter>D<Enter>2<Enter>F<Enter>D<Enter><Esc>"
        "L3<Enter>-2<Enter><Enter><Enter><Enter><Enter><Enter><Enter>O3<Enter>5<Enter>-10<Enter><Esc>"
        "D" + ScreenCommand("check.txt") + "<Enter>O<Esc>" + ScreenCommand("drawing.txt") + "<Esc>";
    const headless::HeadlessResult first = Run(typing);
    EXPECT_EQ(first.exitCode, 0);
    // The program must end by the script's own keys, not because they ran out.
    EXPECT_FALSE(first.scriptRanOut);

    const auto check = Screen("check.txt");
    bool checked = false;
    for (size_t r = 0; r < check.size(); ++r)
        checked = checked || At(check, static_cast<int>(r), 0, 80).find("Data checked without errors") != std::string::npos;
    EXPECT_TRUE(checked);
    // The listing went to the printer, the drawing is in the drawing window.
    EXPECT_NE(first.printer.find("NODE LOADS\r\nNo of Nodes = 1\r\n"), std::string::npos);
    const auto drawing = Screen("drawing.txt");
    int drawn = 0;
    // The drawing window covers rows 3 to 23 and columns 16 to 78. At turns line-drawing
    // characters into '#', so counting those counts drawn cells without fixing their exact shape.
    for (int row = 3; row < 24; ++row)
        for (const char c : At(drawing, row, 16, 63)) drawn += c == '#';
    EXPECT_GT(drawn, 10);

    // Rows 1 to 3 are the typed nodes. The blank row and the two axis points come from fitting the
    // view: the 3 by 4 box has the diagonal 5, and the points lie a tenth of that, 0.5, along each
    // axis.
    EXPECT_EQ(FileBytes("JOB.G2"), TableFile(3, {{"0", "0"}, {"3", "0"}, {"3", "4"}, {}, {" 5.0E-01"}, {"", " 5.0E-01"}}));
    EXPECT_EQ(FileBytes("JOB.G3"), TableFile(4, {{"1", "2", "1", "1"}, {"2", "3", "1", "1"}, {"1", "3", "1", "2"}}));
    EXPECT_EQ(FileBytes("JOB.G4"), TableFile(3, {{"2.1E8", "78.5", "1E-3"}}));
    EXPECT_EQ(FileBytes("JOB.G5"), TableFile(3, {{"1", "D", "D"}, {"2", "F", "D"}}));
    EXPECT_EQ(FileBytes("JOB.M2"), TableFile(8, {{"3", "-2"}}));
    EXPECT_EQ(FileBytes("JOB.N2"), TableFile(3, {{"3", "5", "-10"}}));

    // The header: the fitted view of a 3 by 4 box, the title, the counts and
    // the flags (the data check passed; nothing was analysed).
    const Bytes header = FileBytes("JOB.G1");
    // The size has to be asserted first, because the copy and the comparison below index into
    // header.
    ASSERT_EQ(header.size(), 259U);
    // Starting from zeros makes the final comparison strict: a byte that is not set below must be
    // zero in the file.
    Bytes expected(259, 0);
    // The middle of the box from (0, 0) to (3, 4).
    PutReal(expected, 0, 1.5);
    PutReal(expected, 6, 2.0);
    for (size_t i = 18; i < 30; ++i) expected[i] = header[i];   // the scales depend on the adapter
    PutReal(expected, 30, 5.0);
    PutReal(expected, 36, 0.5);
    PutReal(expected, 48, 10.0);
    PutReal(expected, 54, -5.0);
    PutString(expected, 66, "Test truss");
    PutString(expected, 97, "T-1");
    PutInt16(expected, 108, 2);
    PutInt16(expected, 110, 2);
    PutInt16(expected, 112, 3);
    PutInt16(expected, 114, 3);
    PutInt16(expected, 116, 1);
    PutInt16(expected, 118, 2);
    PutInt16(expected, 120, 1);
    PutInt16(expected, 178, 1);
    expected[236] = 1;
    EXPECT_EQ(header, expected);
    // Bytes 18 to 29 were copied from the file itself, so the comparison proves nothing about
    // them; the second of the two scales is at least required to be positive.
    Real6 scaleY{};
    std::copy(header.begin() + 24, header.begin() + 30, scaleY.begin());
    EXPECT_GT(Real6ToDouble(scaleY), 0.0);

    // A new run opens the job again and shows every table as typed.
    const std::string reopening = "<Esc>FOJOB<Enter><Enter><Enter>IC" + ScreenCommand("g2.txt") + "<Esc>E" +
                                  ScreenCommand("g3.txt") + "<Esc>P" + ScreenCommand("g4.txt") + "<Esc>B" +
                                  ScreenCommand("g5.txt") + "<Esc>L" + ScreenCommand("m2.txt") + "O" +
                                  ScreenCommand("n2.txt") + "<Esc><Esc><Esc>";
    const headless::HeadlessResult second = Run(reopening);
    EXPECT_EQ(second.exitCode, 0);
    struct Shown {
        std::string file;
        int top;   // the window's top row: beside the menu item
        std::string title;
        std::vector<std::string> rows;   // from the row-number column, 32 cells
    };
    // Each window opens one row below that of the previous menu item. Both load tables have top 11
    // because O changes the table inside the window already open.
    const Shown tables[] = {
        {"g2.txt", 7, "CO-ORDS", {"1       0       0               ", "2       3       0               ",
                                  "3       3       4               "}},
        {"g3.txt", 8, "ELEM NODES", {"1       1       2       1       ", "2       2       3       1       ",
                                     "3       1       3       1       "}},
        {"g4.txt", 9, "ELEM PROPS", {"1       2.1E8   78.5    1E-3    "}},
        {"g5.txt", 10, "BOUND CONDS", {"1       D       D               ", "2       F       D               "}},
        {"m2.txt", 11, "ELEM LOADS", {"3       -2                      "}},
        {"n2.txt", 11, "NODE LOADS", {"3       5       -10             "}},
    };
    for (const Shown& t : tables) {
        SCOPED_TRACE(t.file);
        const auto rows = Screen(t.file);
        // Column 2 is the window's left edge, so the title is sought from there, while the rows
        // start one column further in and three rows below the top.
        EXPECT_NE(At(rows, t.top, 2, 34).find(t.title), std::string::npos) << At(rows, t.top, 2, 34);
        for (size_t r = 0; r < t.rows.size(); ++r)
            EXPECT_EQ(At(rows, t.top + 3 + static_cast<int>(r), 3, 32), t.rows[r]) << r;
    }
    // Looking at the tables must not lengthen them: record 0, three nodes, the blank row and two
    // axis points make 7 records of 27 bytes.
    EXPECT_EQ(FileBytes("JOB.G2").size(), 7U * 27U);
}

}  // namespace
