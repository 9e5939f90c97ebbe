// Record files of the emulated DOS: what ends up on the host, the result
// codes, names found whatever their case, and the data-file look-up.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

// Drives the record-file services of the emulated DOS and then compares what they report with the
// bytes on the host. Host contents are read with this helper and laid down with PutHostFile, both
// of which bypass the DOS, while opens, reads, writes and seeks go through a DosFile. A handle
// buffers its writes, so the host file is compared after a close, a commit or a power-off. Sizes,
// positions and counts are in records of the length given at the open, not in bytes.
std::string HostBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces an existing file. The stream closes on return, so the bytes are on the host before the
// DOS looks for them.
void PutHostFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class DosFiles : public ::testing::Test {
protected:
    test::TestMachine machine{pc::Adapter::Ega, true, false};
    std::string At(const std::string& name) const { return (machine.directory / name).string(); }
};

TEST_F(DosFiles, RecordsLandOnTheHostExactlyWithZeroGapsAndShortReadsFail) {
    pc::DosFile f;
    ASSERT_EQ(pc::FileRewrite(f, At("T.G2"), 4), 0);
    ASSERT_EQ(pc::FileWrite(f, "abcdefgh", 2), 0);
    // Two records of four bytes are written, so the end is at record 2; seeking to 4 leaves
    // records 2 and 3 as the gap.
    ASSERT_EQ(pc::FileSeek(f, 4), 0);  // past the end, as DOS allows
    ASSERT_EQ(pc::FileWrite(f, "WXYZ", 1), 0);
    int32_t size = 0, pos = 0;
    EXPECT_EQ(pc::FileSize(f, size), 0);
    // The file reaches from record 0 to record 4, and the position stands behind the last one
    // written, so both are 5.
    EXPECT_EQ(size, 5);
    EXPECT_EQ(pc::FilePos(f, pos), 0);
    EXPECT_EQ(pos, 5);

    std::array<char, 8> buf{};
    ASSERT_EQ(pc::FileSeek(f, 2), 0);
    EXPECT_EQ(pc::FileRead(f, buf.data(), 1), 0);
    EXPECT_EQ(std::string(buf.data(), 4), std::string(4, '\0'));
    ASSERT_EQ(pc::FileSeek(f, 4), 0);
    // The dots show which bytes the coming read leaves alone.
    buf.fill('.');
    // Two records are asked for and one is left: the call fails, yet the four bytes that were
    // there are delivered.
    EXPECT_EQ(pc::FileRead(f, buf.data(), 2), pc::IoDiskRead);
    EXPECT_EQ(std::string(buf.data(), 8), "WXYZ....");
    // Seeking beyond the end succeeds by itself; the error comes with the read.
    ASSERT_EQ(pc::FileSeek(f, 9), 0);
    EXPECT_EQ(pc::FileRead(f, buf.data(), 1), pc::IoDiskRead);
    ASSERT_EQ(pc::FileClose(f), 0);

    // Eight bytes written, eight zeros for the gap and four more make twenty.
    EXPECT_EQ(HostBytes(At("T.G2")), std::string("abcdefgh") + std::string(8, '\0') + "WXYZ");
}

TEST_F(DosFiles, TruncateCutsAtThePositionAndRewriteEmpties) {
    pc::DosFile f;
    ASSERT_EQ(pc::FileRewrite(f, At("c.dat"), 2), 0);
    ASSERT_EQ(pc::FileWrite(f, "112233", 3), 0);
    ASSERT_EQ(pc::FileSeek(f, 1), 0);
    // Cuts from record 1 on, so one of three records remains. The position stays at 1, and the
    // next write lands right behind it, giving 1144.
    ASSERT_EQ(pc::FileTruncate(f), 0);
    int32_t size = 0;
    pc::FileSize(f, size);
    EXPECT_EQ(size, 1);
    ASSERT_EQ(pc::FileWrite(f, "44", 1), 0);
    ASSERT_EQ(pc::FileClose(f), 0);
    EXPECT_EQ(HostBytes(At("c.dat")), "1144");

    ASSERT_EQ(pc::FileRewrite(f, At("c.dat"), 2), 0);
    ASSERT_EQ(pc::FileClose(f), 0);
    EXPECT_EQ(HostBytes(At("c.dat")), "");
}

// Writes and reads scattered over several buffer windows, checked against a
// plain copy kept in memory and against the host file after the close.
TEST_F(DosFiles, ScatteredRecordsThroughTheBufferMatchAPlainModel) {
    // 27 does not divide 65536, so some records straddle the edge between two windows: record 2427
    // runs from byte 65529 to 65555.
    constexpr uint16_t Size = 27;
    constexpr int32_t Records = 9000;  // several 64 KB windows
    std::string model;
    pc::DosFile f;
    ASSERT_EQ(pc::FileRewrite(f, At("big.g2"), Size), 0);
    uint32_t seed = 12345;
    // A fixed seed and unsigned arithmetic that wraps give the same sequence on each run, so a
    // failure can be repeated.
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    std::array<char, Size> record{};
    for (int step = 0; step < 4000; ++step) {
        // The low bits of such a generator repeat in short cycles; the shift drops eight of them
        // before the remainder is taken.
        const int32_t r = static_cast<int32_t>((next() >> 8) % Records);
        ASSERT_EQ(pc::FileSeek(f, r), 0);
        // About two steps in three write, the rest read.
        if (next() % 3 != 0) {
            for (auto& c : record) c = static_cast<char>('A' + next() % 26);
            ASSERT_EQ(pc::FileWrite(f, record.data(), 1), 0);
            const size_t at = static_cast<size_t>(r) * Size;
            // Growing with zero bytes mirrors the zero gap that a write past the end leaves in the
            // file.
            if (model.size() < at + Size) model.resize(at + Size, '\0');
            model.replace(at, Size, record.data(), Size);
        } else {
            const size_t at = static_cast<size_t>(r) * Size;
            const int16_t code = pc::FileRead(f, record.data(), 1);
            // The model grows by whole records, so a record lies either fully inside it or fully
            // beyond the end, where the read has to fail. Gaps inside it are compared as zeros.
            if (at + Size <= model.size()) {
                ASSERT_EQ(code, 0);
                ASSERT_EQ(std::string(record.data(), Size), model.substr(at, Size)) << "record " << r;
            } else {
                ASSERT_EQ(code, pc::IoDiskRead);
            }
        }
    }
    ASSERT_EQ(pc::FileClose(f), 0);
    EXPECT_EQ(HostBytes(At("big.g2")), model);
}

TEST_F(DosFiles, ResultCodesOfOpeningAndOfFilesNotOpen) {
    fs::create_directory(machine.directory / "SUB");
    PutHostFile(machine.directory / "ro.dat", "x");
    pc::DosFile f;
    // A missing file and a missing folder have different codes. For the rewrite below, the missing
    // folder is an error because none is created on the way.
    EXPECT_EQ(pc::FileReset(f, At("none.g1"), 259), pc::IoFileNotFound);
    EXPECT_EQ(pc::FileReset(f, At("nodir/a.g1"), 259), pc::IoPathNotFound);
    EXPECT_EQ(pc::FileRewrite(f, At("nodir/a.g1"), 259), pc::IoPathNotFound);
    EXPECT_EQ(pc::FileReset(f, At("SUB"), 1), pc::IoAccessDenied);
    EXPECT_EQ(pc::FileRewrite(f, At("SUB"), 1), pc::IoAccessDenied);
    // The file exists, so it is the record length of zero that is refused.
    EXPECT_EQ(pc::FileReset(f, At("ro.dat"), 0), pc::IoInvalidAccessCode);
    EXPECT_FALSE(pc::FileIsOpen(f));

    // A DosFile that was not opened answers IoNotOpen, which differs from the stale handle further
    // down.
    pc::DosFile never;
    char byte = 0;
    int32_t n = 0;
    EXPECT_EQ(pc::FileClose(never), pc::IoNotOpen);
    EXPECT_EQ(pc::FileRead(never, &byte, 1), pc::IoNotOpen);
    EXPECT_EQ(pc::FileWrite(never, &byte, 1), pc::IoNotOpen);
    EXPECT_EQ(pc::FileSize(never, n), pc::IoNotOpen);

    // The last argument asks for reading alone; the write that follows is refused and the host
    // file keeps its byte.
    ASSERT_EQ(pc::FileReset(f, At("ro.dat"), 1, true), 0);
    EXPECT_EQ(pc::FileWrite(f, "y", 1), pc::IoAccessDenied);
    // The copy still believes it is open after the original is closed, so closing it reaches a
    // handle that is gone and gives IoInvalidHandle.
    const pc::DosFile stale = f;
    ASSERT_EQ(pc::FileClose(f), 0);
    pc::DosFile copy = stale;
    EXPECT_EQ(pc::FileClose(copy), pc::IoInvalidHandle);
    EXPECT_EQ(HostBytes(machine.directory / "ro.dat"), "x");
}

TEST_F(DosFiles, SixteenHandlesThenTooManyFiles) {
    std::vector<pc::DosFile> files(17);
    for (size_t i = 0; i < 16; ++i)
        ASSERT_EQ(pc::FileRewrite(files[i], At("h" + std::to_string(i)), 1), 0) << i;
    EXPECT_EQ(pc::FileRewrite(files[16], At("h16"), 1), pc::IoTooManyFiles);
    // The refusal comes before anything is created on the host.
    EXPECT_FALSE(fs::exists(machine.directory / "h16"));
    // Closing one file frees its handle, and the same request then succeeds.
    ASSERT_EQ(pc::FileClose(files[3]), 0);
    EXPECT_EQ(pc::FileRewrite(files[16], At("h16"), 1), 0);
}

TEST_F(DosFiles, NamesAreFoundWhateverTheirCaseExactMatchFirst) {
    fs::create_directory(machine.directory / "Proj");
    PutHostFile(machine.directory / "Proj" / "Beam.G1", "old");
    pc::DosFile f;
    // The folder and the file both differ in case from what is on the host.
    ASSERT_EQ(pc::FileReset(f, At("PROJ/BEAM.g1"), 1), 0);
    ASSERT_EQ(pc::FileClose(f), 0);

    // Creating over an existing name of another case replaces that file.
    ASSERT_EQ(pc::FileRewrite(f, At("proj/beam.g1"), 1), 0);
    ASSERT_EQ(pc::FileWrite(f, "new", 3), 0);
    ASSERT_EQ(pc::FileClose(f), 0);
    EXPECT_EQ(HostBytes(machine.directory / "Proj" / "Beam.G1"), "new");
    EXPECT_FALSE(fs::exists(machine.directory / "Proj" / "beam.g1"));

    // A new file takes the name as given.
    ASSERT_EQ(pc::FileRewrite(f, At("proj/New.G2"), 1), 0);
    ASSERT_EQ(pc::FileClose(f), 0);
    EXPECT_TRUE(fs::exists(machine.directory / "Proj" / "New.G2"));

    // Two files now differ in case alone, Beam.G1 and BEAM.G1; the name spelt exactly as asked
    // must win over the other.
    PutHostFile(machine.directory / "Proj" / "BEAM.G1", "exact");
    std::array<char, 5> buf{};
    ASSERT_EQ(pc::FileReset(f, At("Proj/BEAM.G1"), 5), 0);
    ASSERT_EQ(pc::FileRead(f, buf.data(), 1), 0);
    ASSERT_EQ(pc::FileClose(f), 0);
    EXPECT_EQ(std::string(buf.data(), 5), "exact");
}

TEST_F(DosFiles, RelativeNamesFollowTheMachinesCurrentDirectory) {
    // Kept to show that ChDir moves the machine's own directory and not that of the test process,
    // which other tests share.
    const fs::path process = fs::current_path();
    fs::create_directory(machine.directory / "work");
    pc::DosFile f;
    ASSERT_EQ(pc::FileRewrite(f, "top.dat", 1), 0);
    ASSERT_EQ(pc::FileClose(f), 0);
    ASSERT_EQ(pc::ChDir("WORK"), 0);
    ASSERT_EQ(pc::FileRewrite(f, "inner.dat", 1), 0);
    ASSERT_EQ(pc::FileClose(f), 0);
    EXPECT_EQ(pc::FileReset(f, "../top.dat", 1), 0);
    pc::FileClose(f);
    EXPECT_TRUE(fs::exists(machine.directory / "top.dat"));
    EXPECT_TRUE(fs::exists(machine.directory / "work" / "inner.dat"));
    EXPECT_EQ(fs::current_path(), process);
}

TEST_F(DosFiles, TwoHandlesOnOneFileSeeTheSameBytes) {
    pc::DosFile writer, reader;
    ASSERT_EQ(pc::FileRewrite(writer, At("s.dat"), 3), 0);
    // Neither closed nor committed, so these bytes may still be in the writer's buffer when the
    // second handle reads them.
    ASSERT_EQ(pc::FileWrite(writer, "abc", 1), 0);
    ASSERT_EQ(pc::FileReset(reader, At("S.DAT"), 3, true), 0);
    std::array<char, 3> buf{};
    ASSERT_EQ(pc::FileRead(reader, buf.data(), 1), 0);
    EXPECT_EQ(std::string(buf.data(), 3), "abc");
    pc::FileClose(reader);
    pc::FileClose(writer);
}

// Both handles open at once, each writing between the other's reads and
// writes: neither sees stale bytes or a stale size, and neither's write-back
// puts old bytes over what the other wrote.
TEST_F(DosFiles, TwoHandlesOpenTogetherStayInStep) {
    pc::DosFile a, b;
    ASSERT_EQ(pc::FileRewrite(a, At("both.dat"), 3), 0);
    ASSERT_EQ(pc::FileReset(b, At("BOTH.DAT"), 3), 0);
    ASSERT_EQ(pc::FileWrite(a, "aaabbbccc", 3), 0);
    int32_t size = 0;
    ASSERT_EQ(pc::FileSize(b, size), 0);
    // The second handle was opened while the file was empty, and still has to report the three
    // records written since through the first.
    EXPECT_EQ(size, 3);
    std::array<char, 9> buf{};
    ASSERT_EQ(pc::FileRead(b, buf.data(), 3), 0);
    EXPECT_EQ(std::string(buf.data(), 9), "aaabbbccc");

    ASSERT_EQ(pc::FileSeek(b, 0), 0);
    // This handle replaces records 0 and 2, the other one record 1. If either wrote back a whole
    // old buffer, one of the replacements would be lost; the read must give XXXYYYZZZ.
    ASSERT_EQ(pc::FileWrite(b, "XXX", 1), 0);
    ASSERT_EQ(pc::FileSeek(b, 2), 0);
    ASSERT_EQ(pc::FileWrite(b, "ZZZ", 1), 0);
    ASSERT_EQ(pc::FileSeek(a, 1), 0);
    ASSERT_EQ(pc::FileWrite(a, "YYY", 1), 0);
    ASSERT_EQ(pc::FileSeek(a, 0), 0);
    ASSERT_EQ(pc::FileRead(a, buf.data(), 3), 0);
    EXPECT_EQ(std::string(buf.data(), 9), "XXXYYYZZZ");

    ASSERT_EQ(pc::FileSeek(b, 1), 0);
    // Cuts at record 1 through one handle; the other must report the new size.
    ASSERT_EQ(pc::FileTruncate(b), 0);
    ASSERT_EQ(pc::FileSize(a, size), 0);
    EXPECT_EQ(size, 1);
    ASSERT_EQ(pc::FileClose(b), 0);
    // Closed last on purpose to test its write-back: old bytes held here must not bring back the
    // records that were cut off.
    ASSERT_EQ(pc::FileClose(a), 0);
    EXPECT_EQ(HostBytes(At("both.dat")), "XXX");
}

TEST_F(DosFiles, PowerOffWritesOutFilesLeftOpen) {
    pc::DosFile f;
    ASSERT_EQ(pc::FileRewrite(f, At("left.g1"), 4), 0);
    ASSERT_EQ(pc::FileWrite(f, "open", 1), 0);
    // No FileClose comes before this, so the power-off itself has to write the buffer out.
    pc::PowerOff();
    EXPECT_EQ(HostBytes(machine.directory / "left.g1"), "open");
}

TEST_F(DosFiles, AFullDiskFailsWithDiskWriteError) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full on this host";
    pc::DosFile f;
    // On Linux this device opens normally and then fails each write for want of space, so the
    // error cannot show at the open.
    ASSERT_EQ(pc::FileRewrite(f, "/dev/full", 6), 0);
    std::vector<char> block(6 * 20000, 'r');
    // The 120000 bytes may fail here or, if still buffered, at the close. The first non-zero code
    // of the two counts.
    int16_t code = pc::FileWrite(f, block.data(), 20000);
    const int16_t closed = pc::FileClose(f);
    if (code == 0) code = closed;
    EXPECT_EQ(code, pc::IoDiskWrite);
}

// The read-only attribute decides, not who runs the program: an
// administrator, whom the host lets write anything, is refused as well.
TEST_F(DosFiles, AReadOnlyFileIsNeitherOpenedForWritingNorCreatedOver) {
    PutHostFile(machine.directory / "Kept.G2", "cells");
    fs::permissions(machine.directory / "Kept.G2", fs::perms::owner_read | fs::perms::group_read);
    pc::DosFile f;
    // Without the last argument FileReset asks for writing as well, so a read-only file is refused
    // here and opens further down, where reading alone is asked for.
    EXPECT_EQ(pc::FileReset(f, At("KEPT.G2"), 1), pc::IoAccessDenied);
    EXPECT_EQ(pc::FileRewrite(f, At("kept.g2"), 1), pc::IoAccessDenied);
    EXPECT_FALSE(pc::FileIsOpen(f));
    EXPECT_EQ(HostBytes(machine.directory / "Kept.G2"), "cells");

    std::array<char, 5> buf{};
    ASSERT_EQ(pc::FileReset(f, At("kept.g2"), 5, true), 0);
    EXPECT_EQ(pc::FileRead(f, buf.data(), 1), 0);
    EXPECT_EQ(pc::FileClose(f), 0);
}

// A write the host refuses, whatever its reason, is DOS's disk write error
// and the program goes on; the host file keeps what fitted.
TEST_F(DosFiles, AFileThatMayNotGrowFailsWithDiskWriteError) {
    std::vector<char> block(6 * 20000, 'r');
    // Returns the first failure of the write and the close, since a buffered write may report its
    // error late. The expectation inside does not stop the helper, so it still returns a code.
    const auto writeAll = [&](const std::string& name) {
        pc::DosFile f;
        EXPECT_EQ(pc::FileRewrite(f, name, 6), 0);
        int16_t code = pc::FileWrite(f, block.data(), 20000);
        const int16_t closed = pc::FileClose(f);
        return code != 0 ? code : closed;
    };

    // The process's file-size limit: the host would end it with a signal.
    rlimit limit{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
    // The soft limit cannot be set above the hard one, so the test is skipped where the hard limit
    // is already below 100000 bytes.
    if (limit.rlim_max != RLIM_INFINITY && limit.rlim_max < 100000) GTEST_SKIP() << "file-size limit already low";
    // The limit holds for the whole process, so the old value is put back straight after the
    // write, before the results are checked.
    const rlimit saved = limit;
    limit.rlim_cur = 100000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    const int16_t limited = writeAll(At("limited.r1"));
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(limited, pc::IoDiskWrite);
    // What fitted stays, even in the middle of a record: 100000 is not a multiple of 6.
    EXPECT_EQ(fs::file_size(machine.directory / "limited.r1"), 100000u);

    // The full disk of the emulated DOS: the same for every file under it.
    pc::SetDiskFull(At("full"), 4000);
    fs::create_directory(machine.directory / "full");
    EXPECT_EQ(writeAll(At("FULL/job.r1")), pc::IoDiskWrite);
    EXPECT_EQ(fs::file_size(machine.directory / "full" / "job.r1"), 4000u);
    // The same 120000 bytes go through outside the full folder, so the limit belongs to that path
    // and not to the machine.
    EXPECT_EQ(writeAll(At("room.r1")), 0);
}

// Commit puts what a handle holds on the host while it stays open, so that
// a program killed afterwards leaves it there.
TEST_F(DosFiles, CommitWritesTheBufferToTheHostAndReportsItsFailure) {
    pc::DosFile f;
    ASSERT_EQ(pc::FileRewrite(f, At("typed.g2"), 3), 0);
    ASSERT_EQ(pc::FileWrite(f, "abcdef", 2), 0);
    // The host file exists but is still empty: two short records stay in the buffer until the
    // commit.
    EXPECT_EQ(HostBytes(machine.directory / "typed.g2"), "");
    EXPECT_EQ(pc::FileCommit(f), 0);
    EXPECT_EQ(HostBytes(machine.directory / "typed.g2"), "abcdef");
    EXPECT_TRUE(pc::FileIsOpen(f));

    // Six bytes are already there, so a limit of 7 leaves room for the g of ghi, and the commit
    // must report that the rest did not fit.
    pc::SetDiskFull(At("typed.g2"), 7);
    ASSERT_EQ(pc::FileWrite(f, "ghi", 1), 0);
    EXPECT_EQ(pc::FileCommit(f), pc::IoDiskWrite);
    EXPECT_EQ(HostBytes(machine.directory / "typed.g2"), "abcdefg");
    // The result is not checked: the disk is still full, and the failure has been seen at the
    // commit.
    pc::FileClose(f);
    pc::DosFile never;
    EXPECT_EQ(pc::FileCommit(never), pc::IoNotOpen);
}

// Fonts, help, manual and sections come from the installed data directory
// when neither the current nor the start-up directory holds a copy.
TEST_F(DosFiles, DataFilesByBareNameFallBackToTheDataDirectory) {
    const fs::path data = machine.directory / "installed";
    const fs::path start = machine.directory / "start";
    fs::create_directories(data);
    fs::create_directories(start / "jobs");
    PutHostFile(data / "VARDO.HLP", "installed help");
    PutHostFile(data / "STEEL.UB", "installed ub");
    // The directories are given in the configuration passed to PowerOn, so the running machine is
    // shut down and started again with the new ones.
    pc::PowerOff();
    pc::MachineConfig config;
    config.startDirectory = start.string();
    config.dataDirectory = data.string();
    pc::PowerOn(machine.host, config);

    // Both versions of the help text are 14 characters long, so a single record holds either and
    // shows which file was opened.
    std::array<char, 14> buf{};
    pc::DosFile f;
    ASSERT_EQ(pc::FileReset(f, "vardo.hlp", 14, true), 0);
    ASSERT_EQ(pc::FileRead(f, buf.data(), 1), 0);
    pc::FileClose(f);
    EXPECT_EQ(std::string(buf.data(), 14), "installed help");
    // The start-up directory written out in full, as the programs name it.
    EXPECT_EQ(pc::FileReset(f, (start / "STEEL.UB").string(), 1, true), 0);
    pc::FileClose(f);

    // Only reading, and only bare names or the start-up directory.
    EXPECT_EQ(pc::FileReset(f, "VARDO.HLP", 14), pc::IoFileNotFound);
    // A folder below the start-up directory gets no fallback either, although this open is for
    // reading.
    EXPECT_EQ(pc::FileReset(f, (start / "jobs" / "VARDO.HLP").string(), 14, true), pc::IoFileNotFound);

    // The user's own copy wins.
    PutHostFile(start / "VARDO.HLP", "users own help");
    // Both copies exist now, and the text read shows that the start-up directory is tried before
    // the data directory.
    ASSERT_EQ(pc::FileReset(f, "VARDO.HLP", 14, true), 0);
    ASSERT_EQ(pc::FileRead(f, buf.data(), 1), 0);
    pc::FileClose(f);
    EXPECT_EQ(std::string(buf.data(), 14), "users own help");
}

}  // namespace
