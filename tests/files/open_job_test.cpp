// Opening the job the file manager named: a new job created at once, an
// existing header loaded, another type's job refused, the base path taken
// from the name picked.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "devices/display.h"
#include "files/open_job.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "profiles/profiles.h"
#include "shell/program_state.h"
#include "shell/screen_cells.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

// Drives OpenJob through program-wide state: a test sets JobPath, sometimes puts a header file in
// the machine's directory, queues keys, calls OpenJob, then looks at JobPath, JobHeader and the
// files on disk. JobPath holding the base path means the job was opened; empty means it was
// refused. Keys must be queued before the call, because a key read with nothing left throws
// pc::ProgramEnd, which some tests use to stop at an error box and read the screen. The destructor
// resets the shared state so that one test's job does not reach the next.
class OpenJobTest : public ::testing::Test {
protected:
    OpenJobTest() {
        UseProfile(Pin2dProfile);
        InitDisplay();
    }
    ~OpenJobTest() override { ResetProgramState(); }

    std::string At(const std::string& name) const { return (machine.directory / name).string(); }

    // A missing file reads as an empty string, so it shows up as a failed comparison in the
    // caller. Binary mode keeps the bytes free of newline translation.
    std::string Bytes(const std::string& name) const {
        std::ifstream in(machine.directory / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // ASSERT_TRUE needs a void function, and it leaves only this helper, not the calling test. The
    // stream is a temporary, so the file is flushed and closed before OpenJob reads it.
    void PutHeader(const std::string& name, const JobHeaderRecord& header) {
        JobHeaderBytes bytes{};
        ASSERT_TRUE(BuildJobHeaderRecord(header, bytes));
        std::ofstream(machine.directory / name, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // Returns a value, so the size check has to be EXPECT. The copy stops at the shorter length,
    // and a short file leaves zeros in the rest of the record.
    JobHeaderRecord HeaderOnDisk(const std::string& name) const {
        const std::string bytes = Bytes(name);
        JobHeaderBytes raw{};
        EXPECT_EQ(bytes.size(), raw.size());
        std::copy_n(bytes.begin(), std::min(bytes.size(), raw.size()), raw.begin());
        JobHeaderRecord header;
        ParseJobHeaderRecord(raw, header);
        return header;
    }

    // As a member it exists before the constructor body calls InitDisplay and outlives the reset
    // in the destructor body.
    test::TestMachine machine;
};

TEST_F(OpenJobTest, PickingAnyFileOfANewSetCreatesTheJobAtOnce) {
    // No file of the set exists yet; the picked .G3 only supplies the base path BEAM.
    JobPath = At("BEAM.G3");
    // Two answers, the job name and then the number, each ended by Enter.
    machine.Type("Portal frame\r42\r");
    OpenJob();
    EXPECT_EQ(JobPath, At("BEAM"));
    for (const char* extension : {".G1", ".G2", ".G3", ".G4", ".G5"})
        EXPECT_TRUE(fs::exists(machine.directory / (std::string("BEAM") + extension))) << extension;
    EXPECT_EQ(Bytes("BEAM.G1").size(), 259u);
    const JobHeaderRecord header = HeaderOnDisk("BEAM.G1");
    EXPECT_EQ(header.TypeCode, Pin2dProfile.TypeCode);
    EXPECT_EQ(header.LoadCaseCount, 1);
    EXPECT_EQ(header.NodeCount, 0);
    EXPECT_EQ(header.JobName, "Portal frame");
    EXPECT_EQ(header.JobNumber, "42");
    EXPECT_EQ(Screen.WindowDepth, 0);
    EXPECT_FALSE(pc::FileIsOpen(JobFiles.Header));
}

TEST_F(OpenJobTest, AnExistingJobOffersItsNameAndNumber) {
    JobHeaderRecord stored = NewJobHeader(Pin2dProfile.TypeCode);
    stored.JobName = "Truss";
    stored.JobNumber = "7";
    stored.LoadCaseCount = 3;
    PutHeader("TRUSS.G1", stored);
    // The file is stored in capitals but named in small letters: it must still be found, while
    // JobPath keeps the case given.
    JobPath = At("truss.g1");
    // Enter alone keeps each offered value, so the stored number is still 7 afterwards.
    machine.Type("\r\r");
    OpenJob();
    EXPECT_EQ(JobPath, At("truss"));
    EXPECT_EQ(JobHeader.JobName, "Truss");
    EXPECT_EQ(JobHeader.LoadCaseCount, 3);
    EXPECT_EQ(HeaderOnDisk("TRUSS.G1").JobNumber, "7");
}

TEST_F(OpenJobTest, AnotherTypesJobIsRefused) {
    JobHeaderRecord stored = NewJobHeader(Rigid3dProfile.TypeCode);
    stored.JobName = "Space frame";
    PutHeader("SPACE.G1", stored);
    const std::string before = Bytes("SPACE.G1");
    JobPath = At("SPACE.G1");
    EXPECT_THROW(OpenJob(), pc::ProgramEnd);  // waiting in the error box
    EXPECT_NE(test::ScreenDump().find("Wrong element type in file"), std::string::npos);

    // Set again, since the first call was cut off inside the error box; this time a key answers
    // it.
    JobPath = At("SPACE.G1");
    machine.Type("c");
    OpenJob();
    EXPECT_EQ(JobPath, "");
    EXPECT_EQ(JobHeader.JobName, "");
    EXPECT_EQ(Bytes("SPACE.G1"), before);
    EXPECT_FALSE(fs::exists(machine.directory / "SPACE.G2"));
}

// A count the job format cannot hold, one at a time: no job is opened, the
// error names the count, and the program goes on.
TEST_F(OpenJobTest, AHeaderCountOutsideTheFormatOpensNoJob) {
    using Set = void (*)(JobHeaderRecord&, int16_t);
    struct Case {
        Set set;
        int16_t value;
        const char* detail;
    };
    const Set loadCases = [](JobHeaderRecord& h, int16_t v) { h.LoadCaseCount = v; };
    const Set nodes = [](JobHeaderRecord& h, int16_t v) { h.NodeCount = v; };
    const Set elements = [](JobHeaderRecord& h, int16_t v) { h.ElementCount = v; };
    // Each row breaks one count of a fresh header, so the error can only come from that count. 31
    // load cases is one more than the 30 accepted further down.
    const Case cases[] = {
        {loadCases, 32767, "Load cases = 32767"},
        {loadCases, -1, "Load cases = -1"},
        {loadCases, 31, "Load cases = 31"},
        {nodes, 32767, "Nodes = 32767"},
        {nodes, -1, "Nodes = -1"},
        {nodes, 2998, "Nodes = 2998"},
        {elements, 32767, "Elements = 32767"},
        {elements, -1, "Elements = -1"},
        {[](JobHeaderRecord& h, int16_t v) { h.PropertyCount = v; }, -1, "Properties = -1"},
        {[](JobHeaderRecord& h, int16_t v) { h.SupportCount = v; }, -1, "Supports = -1"},
        {[](JobHeaderRecord& h, int16_t v) { h.ElementLoadCount[2] = v; }, -1, "Elem loads 2 = -1"},
        {[](JobHeaderRecord& h, int16_t v) { h.NodeLoadCount[30] = v; }, -32768, "Node loads 30 = -32768"},
    };
    // The host answers the error boxes itself and records them, so the loop needs no keys.
    machine.host.errorBoxAnswer = 'C';
    for (const Case& c : cases) {
        JobHeaderRecord stored = NewJobHeader(Pin2dProfile.TypeCode);
        c.set(stored, c.value);
        PutHeader("BIG.G1", stored);
        machine.host.errors.clear();
        JobPath = At("BIG.G1");
        OpenJob();
        EXPECT_EQ(JobPath, "") << c.detail;
        // Must be ASSERT: errors[0] is read next and would be out of range if nothing was
        // recorded.
        ASSERT_EQ(machine.host.errors.size(), 1u) << c.detail;
        EXPECT_EQ(machine.host.errors[0].message, "Data error");
        EXPECT_NE(machine.host.errors[0].detail.find(c.detail), std::string::npos) << machine.host.errors[0].detail;
    }
    EXPECT_FALSE(fs::exists(machine.directory / "BIG.G2"));

    // At the capacities the job opens.
    JobHeaderRecord full = NewJobHeader(Pin2dProfile.TypeCode);
    full.LoadCaseCount = 30;
    full.NodeCount = 0;
    // The largest int16_t is accepted here, though the same value is refused for load cases, nodes
    // and elements.
    full.PropertyCount = 32767;
    PutHeader("FULL.G1", full);
    machine.host.errors.clear();
    JobPath = At("FULL.G1");
    machine.Type("\r\r");
    OpenJob();
    EXPECT_EQ(JobPath, At("FULL"));
}

TEST_F(OpenJobTest, AHeaderThatCannotBeReadOpensNoJob) {
    // With the matching type already in JobHeader, a type check on leftover data would pass, so
    // the refusal has to come from the failed read.
    JobHeader.TypeCode = Pin2dProfile.TypeCode;  // what an earlier job left
    std::ofstream(machine.directory / "SHORT.G1", std::ios::binary) << "short";
    JobPath = At("SHORT");
    machine.Type("cc");
    OpenJob();
    EXPECT_EQ(JobPath, "");
}

// Only the file name's extension may go: cutting at the first dot would turn PROJ.V2/BEAM.G1 into
// PROJ.
TEST_F(OpenJobTest, ADottedDirectoryStaysInTheBasePath) {
    fs::create_directory(machine.directory / "PROJ.V2");
    JobPath = At("PROJ.V2/BEAM.G1");
    machine.Type("\r\r");
    OpenJob();
    EXPECT_EQ(JobPath, At("PROJ.V2/BEAM"));
    EXPECT_TRUE(fs::exists(machine.directory / "PROJ.V2" / "BEAM.G1"));
}

TEST_F(OpenJobTest, ANameThatCannotBeCreatedIsAnInvalidFilename) {
    JobPath = At("nodir/BEAM.G1");
    EXPECT_THROW(OpenJob(), pc::ProgramEnd);
    EXPECT_NE(test::ScreenDump().find("Invalid filename"), std::string::npos);
    JobPath = At("nodir/BEAM.G1");
    machine.Type("c");
    OpenJob();
    EXPECT_EQ(JobPath, "");
}

TEST_F(OpenJobTest, APatternIsAnInvalidFilename) {
    // Some file systems accept these characters in names, so the empty directory shows that no
    // such file was created.
    for (const char* name : {"*.G1", "BE?M"}) {
        JobPath = At(name);
        machine.Type("c");
        OpenJob();
        EXPECT_EQ(JobPath, "") << name;
        EXPECT_TRUE(fs::is_empty(machine.directory)) << name;
    }
    JobPath = At("*.G1");
    EXPECT_THROW(OpenJob(), pc::ProgramEnd);
    EXPECT_NE(test::ScreenDump().find("Invalid filename"), std::string::npos);
}

// No keys are queued, so any prompt would throw pc::ProgramEnd and fail the test.
TEST_F(OpenJobTest, NoJobNamedDoesNothing) {
    JobPath.clear();
    OpenJob();
    EXPECT_EQ(JobPath, "");
    EXPECT_TRUE(fs::is_empty(machine.directory));
}

// 35 letters are cut to 30 and 12 digits to 10, and the surplus letters do not spill into the
// number.
TEST_F(OpenJobTest, TheTitleIsCutToTheHeadersRoom) {
    JobPath = At("LONG");
    machine.Type(std::string(35, 'N') + "\r" + std::string(12, '9') + "\r");
    OpenJob();
    EXPECT_EQ(JobHeader.JobName, std::string(30, 'N'));
    EXPECT_EQ(JobHeader.JobNumber, std::string(10, '9'));
    EXPECT_EQ(HeaderOnDisk("LONG.G1").JobName, std::string(30, 'N'));
}

}  // namespace
