// The job's table files on disk: record sizes, cells, the header written
// back, element read-out, axis points, and damaged or missing files.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "job/axis_points.h"
#include "platform/file_system.h"
#include "job_machine.h"
#include "support/table_file_bytes.h"

namespace {

using test::JobMachine;
using test::ShownError;
using test::Bytes;
using test::Cell;
using test::Record;

// A range that runs past the end gives an empty result, so a file that came out too short fails
// the comparison instead of being read out of bounds.
Bytes Slice(const Bytes& b, size_t first, size_t size)
{
    if (first + size > b.size()) return {};
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(first), b.begin() + static_cast<std::ptrdiff_t>(first + size));
}

// TableRecordSize takes only the kind and reads the profile in force, so UseProfile has to come
// first for each type. Every size is a multiple of 9, one length byte and 8 characters per cell:
// 117 is 13 cells, the widest record.
TEST(TableRecords, SizesOfEveryTableOfEveryType)
{
    const std::pair<const StructureTypeProfile*, std::array<int, 6>> table[] = {
        {&Rigid3dProfile, {27, 72, 117, 63, 81, 63}}, {&Grid2dProfile, {27, 54, 81, 36, 72, 36}},
        {&Rigid2dProfile, {27, 54, 63, 36, 72, 36}},  {&Pin3dProfile, {27, 36, 27, 36, 81, 36}},
        {&Pin2dProfile, {27, 36, 27, 27, 72, 27}},
    };
    for (const auto& [profile, sizes] : table) {
        UseProfile(*profile);
        for (int kind = 0; kind < 6; ++kind)
            EXPECT_EQ(TableRecordSize(kind), sizes[static_cast<size_t>(kind)]) << profile->ProgramName << " " << kind;
        // Kinds run from 0 to 5; a number on either side has no record and gives size 0.
        EXPECT_EQ(TableRecordSize(6), 0);
        EXPECT_EQ(TableRecordSize(-1), 0);
    }
    // The profile is global state, and this test has no fixture to put it back, so it is reset by
    // hand for the tests that follow.
    ResetProfileState();
}

TEST(TableRecords, CellTextAndConversions)
{
    // Cells count from 1, so both 0 and 14 fall outside the record. A blank before a number is
    // accepted but one after it is not, which is why cells 2 and 3 differ only in that.
    TableRecord row;
    SetCellText(row, 1, "1.5E3");
    SetCellText(row, 2, " 12");
    SetCellText(row, 3, "12 ");
    SetCellText(row, 4, "12a");
    SetCellText(row, 13, "LONGER THAN EIGHT");
    SetCellText(row, 14, "nowhere");   // past the widest record: not written
    SetCellText(row, 0, "nowhere");
    EXPECT_EQ(CellReal(row, 1), 1500.0);
    EXPECT_EQ(CellInteger(row, 2), 12);
    EXPECT_EQ(CellReal(row, 2), 12.0);
    // Both start at 5 to show that a failed conversion sets its result to zero rather than leaving
    // the old value.
    int16_t n = 5;
    double x = 5.0;
    EXPECT_FALSE(TryCellInteger(row, 3, n));
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(TryCellReal(row, 4, x));
    EXPECT_EQ(x, 0.0);
    EXPECT_FALSE(TryCellReal(row, 5, x));   // empty
    EXPECT_EQ(CellText(row, 13), "LONGER T");
    EXPECT_EQ(CellText(row, 14), "");
    EXPECT_EQ(Slice(Bytes(row.bytes.begin(), row.bytes.end()), 0, 18), (Record({"1.5E3", " 12"}, 2)));
    // A length byte beyond 8 reads as 8 characters.
    row.bytes[9 * 4] = 200;
    // Cell 5 starts at byte 9 * (5 - 1) = 36, which is its length byte.
    EXPECT_EQ(CellText(row, 5).size(), 8u);
}

class JobFileTest : public JobMachine {};

TEST_F(JobFileTest, RowsAreWrittenAtTheirRecordsByteForByte)
{
    // Row n is stored at record n, with record 0 in front of it. Two co-ordinate rows therefore
    // make three records, and row 2 starts at byte 2 * 27 = 54.
    OpenNewJob(Rigid2dProfile);
    SetTable(CoordinateTable, {{"0", "0"}, {"4.5", "-3"}});
    SetTable(ElementTable, {{"1", "2", "1", "1", "", "0.5"}});
    CloseJob();
    const Bytes coords = FileBytes("JOB1.G2");
    ASSERT_EQ(coords.size(), 3u * 27);
    EXPECT_EQ(Slice(coords, 27 * 2, 27), (Record({"4.5", "-3", ""}, 3)));   // x and z, cell 3 empty
    const Bytes elements = FileBytes("JOB1.G3");
    ASSERT_EQ(elements.size(), 2u * 54);
    EXPECT_EQ(Slice(elements, 54, 54), (Record({"1", "2", "1", "1", "", "0.5"}, 6)));
    EXPECT_TRUE(host_.errors.empty());
}

TEST_F(JobFileTest, CloseJobWritesTheHeaderAndClosesEveryFile)
{
    OpenNewJob(Pin3dProfile);
    JobHeader.NodeCount = 7;
    JobHeader.JobName = "TRUSS";
    JobHeader.ResultsValid = 1;
    CloseJob();
    for (int kind = 0; kind <= 3; ++kind) EXPECT_FALSE(pc::FileIsOpen(JobFiles.Table[static_cast<size_t>(kind)]));
    EXPECT_FALSE(pc::FileIsOpen(JobFiles.Header));
    const Bytes header = FileBytes("JOB1.G1");
    ASSERT_EQ(header.size(), 259u);
    // These are low bytes at fixed offsets: type code, load case count, node count, then at 66 the
    // length byte of "TRUSS", and at 237 the results flag.
    EXPECT_EQ(header[108], 3);   // pin3d's type code
    EXPECT_EQ(header[110], 1);
    EXPECT_EQ(header[112], 7);
    EXPECT_EQ(header[66], 5);
    EXPECT_EQ(header[237], 1);

    // Opened again, the header reads back as it was left.
    JobHeader = JobHeaderRecord{};
    // The record in memory has just been cleared, so what is checked below can only come from the
    // disk. OpenTableFiles must come before ReadJobHeader because it also opens the header file.
    OpenTableFiles();
    ASSERT_EQ(ReadJobHeader(), 0);
    EXPECT_EQ(JobHeader.NodeCount, 7);
    EXPECT_EQ(JobHeader.JobName, "TRUSS");
    CloseJob();
    EXPECT_TRUE(host_.errors.empty());
}

TEST_F(JobFileTest, NothingHappensWithoutAJob)
{
    // Only a profile is chosen and no job path is given. Closing and opening must then neither
    // create a file nor show an error box.
    UseProfile(Rigid3dProfile);
    CloseJob();
    OpenTableFiles();
    CloseJob();
    EXPECT_TRUE(std::filesystem::is_empty(directory_));
    EXPECT_TRUE(host_.errors.empty());
}

TEST_F(JobFileTest, LoadCaseFilesAreNamedByTheirCase)
{
    OpenNewJob(Grid2dProfile);
    // The load case number goes into the extension without padding, while the job's own tables
    // have fixed extensions and ignore the case.
    EXPECT_EQ(TableFileName(ElementLoadTable, 2), JobPath + ".M2");
    EXPECT_EQ(TableFileName(NodeLoadTable, 12), JobPath + ".N12");
    EXPECT_EQ(TableFileName(NodeLoadTable, 30), JobPath + ".N30");
    EXPECT_EQ(TableFileName(SupportTable, 0), JobPath + ".G5");
    SetLoads(NodeLoadTable, 12, {{"3", "-10"}});
    CloseJob();
    // SetLoads writes from record 1 on, so the skipped record 0 appears as 36 zero bytes, four
    // cells of 9.
    Bytes expected(36, 0);   // record 0 is left to the table editor
    const Bytes row = Record({"3", "-10"}, 4);
    expected.insert(expected.end(), row.begin(), row.end());
    EXPECT_EQ(FileBytes("JOB1.N12"), expected);
    // The node load counts start at byte 178 with load case 2 and take two bytes each, so case 12
    // is ten entries on, at byte 198.
    EXPECT_EQ(FileBytes("JOB1.G1")[178 + 2 * 10], 1);   // NodeLoadCount of case 12
}

TEST_F(JobFileTest, ReadElementConvertsItsCells)
{
    OpenNewJob(Rigid3dProfile);
    // Cells 5 to 8 hold the four end ratios: one empty, one good, one unreadable and one with an
    // exponent.
    SetTable(ElementTable, {{"3", " 4", "2", "1", "", "0.5", "x", "2E-1"}, {"a", "", "", ""}});
    ReadElement(1);
    EXPECT_EQ(ElementEndNodes[1], 3);
    EXPECT_EQ(ElementEndNodes[2], 4);
    EXPECT_EQ(ElementProperty, 2);
    EXPECT_EQ(ElementFamily, 1);
    // An empty or unreadable ratio is a rigid joint, 1.0.
    EXPECT_EQ(EndStiffnessRatios[1], 1.0);
    EXPECT_EQ(EndStiffnessRatios[2], 0.5);
    EXPECT_EQ(EndStiffnessRatios[3], 1.0);
    EXPECT_EQ(EndStiffnessRatios[4], 0.2);
    // Row 2 has unreadable or empty cells where row 1 had numbers. Nodes and property fall back to
    // 0 but ratios to 1.0, and the 0.5 read from row 1 must not survive.
    ReadElement(2);
    EXPECT_EQ(ElementEndNodes[1], 0);
    EXPECT_EQ(ElementProperty, 0);
    EXPECT_EQ(EndStiffnessRatios[2], 1.0);
    EXPECT_TRUE(host_.errors.empty());
}

TEST_F(JobFileTest, EndCoordinatesComeFromTheTypesCells)
{
    struct Case {
        const StructureTypeProfile* profile;
        std::array<double, 3> first, second;
    };
    const Case cases[] = {
        {&Rigid3dProfile, {1, 2, 3}, {4, 5, 6}},
        {&Grid2dProfile, {1, 2, 0}, {4, 5, 0}},   // a third cell in the file is not read
        {&Pin2dProfile, {1, 2, 0}, {4, 5, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile->ProgramName);
        OpenNewJob(*c.profile, std::string(c.profile->ProgramName));
        // The element joins nodes 2 and 3, so the nines of row 1 would show up if the rows were
        // counted from the wrong record.
        SetTable(CoordinateTable, {{"9", "9", "9"}, {"1", "2", "3"}, {"4", "5", "6"}});
        SetTable(ElementTable, {{"2", "3", "1", "1"}});
        // Cleared for each type, so that a third coordinate left by the 3D case cannot be taken
        // for a result of the 2D ones.
        EndCoordinates = {};
        ReadElement(1);
        // This works on the end nodes that ReadElement has just put in the shared element data, so
        // the two calls must stay in this order.
        LoadEndCoordinates();
        EXPECT_EQ(EndCoordinates[1], c.first);
        EXPECT_EQ(EndCoordinates[2], c.second);
        CloseJob();
    }
    EXPECT_TRUE(host_.errors.empty());
}

TEST_F(JobFileTest, AxisPointsFollowTheLastNode)
{
    OpenNewJob(Pin2dProfile);
    SetTable(CoordinateTable, {{"0", "0"}, {"1", "0"}, {"2", "0"}, {"3", "0"}, {"4", "0"}});
    // The axis ends lie a tenth of the model size from the origin, here 25 / 10 = 2.5. With five
    // nodes the origin goes to record 6 and the x and y ends to records 7 and 8.
    JobHeader.ModelSize = 25.0;
    WriteAxisPoints();
    CloseJob();
    const Bytes coords = FileBytes("JOB1.G2");
    ASSERT_EQ(coords.size(), 9u * 27);   // records 0..8: nothing at 9
    EXPECT_EQ(Slice(coords, 27 * 6, 27), Record({}, 3));
    EXPECT_EQ(Slice(coords, 27 * 7, 27), (Record({" 2.5E+00"}, 3)));
    EXPECT_EQ(Slice(coords, 27 * 8, 27), (Record({"", " 2.5E+00"}, 3)));
    EXPECT_EQ(Slice(coords, 27 * 5, 27), (Record({"4", "0"}, 3)));

    OpenNewJob(Rigid3dProfile, "SPACE");
    JobHeader.ModelSize = 3.0;
    WriteAxisPoints();   // no nodes: nothing written
    SetTable(CoordinateTable, {{"0", "0", "0"}});
    WriteAxisPoints();
    CloseJob();
    const Bytes space = FileBytes("SPACE.G2");
    // One node puts the origin at record 2 and the three axis ends at 3, 4 and 5, which with
    // record 0 makes six. The z end is 3.0 / 10.
    ASSERT_EQ(space.size(), 6u * 27);
    EXPECT_EQ(Slice(space, 27 * 5, 27), (Record({"", "", " 3.0E-01"}, 3)));
}

TEST_F(JobFileTest, AShortFileIsReportedAndTheLastRowStays)
{
    OpenNewJob(Pin3dProfile);
    SetTable(ElementTable, {{"1", "2", "1", "1"}});
    JobHeader.ElementCount = 3;   // the header claims rows the file does not have
    ReadElement(1);
    // The file ends after record 1, so this read fails; the end nodes checked below are still
    // those of element 1.
    ReadElement(3);
    EXPECT_EQ(host_.errors, (std::vector<ShownError>{{"Disk read error", ""}}));
    EXPECT_EQ(ElementEndNodes[1], 1);
    EXPECT_EQ(ElementEndNodes[2], 2);
    ReadElement(-1);   // never a record before the first
    EXPECT_EQ(host_.errors.size(), 2u);
    CloseJob();
}

TEST_F(JobFileTest, MissingTablesAreCreatedAndUncreatableOnesReported)
{
    // OpenNewJob itself creates only the header file, so the four tables found below were made by
    // OpenTableFiles.
    OpenNewJob(Rigid2dProfile);
    CloseJob();
    for (const char* name : {"JOB1.G2", "JOB1.G3", "JOB1.G4", "JOB1.G5"})
        EXPECT_TRUE(std::filesystem::exists(directory_ / name)) << name;
    EXPECT_TRUE(host_.errors.empty());

    OpenTableFile(NodeLoadTable, (directory_ / "no such dir" / "JOB1.N2").string());
    EXPECT_EQ(host_.errors, (std::vector<ShownError>{{"Path not found", ""}}));
    // No table has kind 9, so there is no file to open, and the box says so whatever the name.
    OpenTableFile(9, "anything");
    EXPECT_EQ(host_.errors.size(), 2u);
    EXPECT_EQ(host_.errors[1].message, "File not assigned");
}

// A disk that cannot take a row or the header is reported as DOS reports it,
// and the program goes on.
TEST_F(JobFileTest, AFullDiskIsReportedForTheRowsAndTheHeader)
{
    OpenNewJob(Pin2dProfile);
    SetTable(CoordinateTable, {{"0", "0"}});
    // The file may grow to 54 bytes, records 0 and 1. Rewriting row 1 still fits, but row 2 would
    // start at byte 54 and is refused.
    pc::SetDiskFull(JobPath + ".G2", 2 * 27);
    TableRecord row;
    SetCellText(row, 1, "3");
    EXPECT_EQ(WriteTableRecord(CoordinateTable, 1, row), pc::IoOk);
    EXPECT_EQ(WriteTableRecord(CoordinateTable, 2, row), pc::IoDiskWrite);
    pc::SetDiskFull(JobPath + ".G1", 0);
    EXPECT_EQ(WriteJobHeader(), pc::IoDiskWrite);
    ASSERT_EQ(host_.errors.size(), 2u);
    for (const ShownError& shown : host_.errors) EXPECT_EQ(shown.message, "Disk write error");
    // CloseJob writes the header once more, so the limits are lifted before it.
    pc::ClearDiskFull();
    CloseJob();
    EXPECT_EQ(FileBytes("JOB1.G2").size(), 2u * 27);
}

TEST_F(JobFileTest, AHeaderThatCannotBeReadLeavesTheOneInMemory)
{
    OpenNewJob(Grid2dProfile);
    CloseJob();
    std::filesystem::resize_file(directory_ / "JOB1.G1", 100);
    // Set after the job was closed, so the 9 was never on disk. The file now has 100 of its 259
    // bytes, and a failed read must not replace any of the record in memory.
    JobHeader.NodeCount = 9;
    OpenTableFiles();
    EXPECT_EQ(ReadJobHeader(), pc::IoDiskRead);
    EXPECT_EQ(JobHeader.NodeCount, 9);
    EXPECT_EQ(host_.errors, (std::vector<ShownError>{{"Disk read error", ""}}));
    CloseJob();
}

}  // namespace
