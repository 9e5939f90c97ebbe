// The file menu: what "<O>pen file " leaves for OpenJob, how the menu ends,
// and a whole Files session run headless from the menu to the opened job.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "devices/display.h"
#include "files/file_manager.h"
#include "files/open_job.h"
#include "host/headless/headless_session.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "profiles/profiles.h"
#include "screen/menu_keys.h"
#include "screen/text.h"
#include "shell/program_state.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

class FileMenu : public ::testing::Test {
protected:
    FileMenu() {
        InitDisplay();
        InitFileManager();
    }
    ~FileMenu() override { ResetProgramState(); }

    test::TestMachine machine;
};

TEST_F(FileMenu, OpenLeavesTheFullPathAndEndsTheMenu) {
    fs::create_directory(machine.directory / "jobs");
    pc::ChDir("jobs");
    machine.Type("OBEAM.G1\r");
    FileManager(4, 1);
    EXPECT_EQ(JobPath, (machine.directory / "jobs" / "BEAM.G1").string());
    EXPECT_EQ(Screen.LastKey, 0);
    EXPECT_EQ(Files.FileChoice, 1);
}

TEST_F(FileMenu, EscapeLeavesTheJobAsItWas) {
    JobPath = "/somewhere/OLD";
    machine.Type(test::KeyEsc);
    FileManager(4, 1);
    EXPECT_EQ(Screen.LastKey, 27);
    EXPECT_EQ(JobPath, "/somewhere/OLD");

    // ESC in the name prompt ends the menu as an open would, job unchanged.
    machine.Type("Onew" + test::KeyEsc);
    FileManager(4, 1);
    EXPECT_EQ(Screen.LastKey, 0);
    EXPECT_EQ(JobPath, "/somewhere/OLD");

    // The prompt starts from the open job's path; Enter takes it again.
    machine.Type("O\r");
    FileManager(4, 1);
    EXPECT_EQ(JobPath, "/somewhere/OLD");
}

// A name that ends in a separator, or has nothing before its extension,
// names no job and is refused; a long one is cut, as typed, to what a job's
// path holds, however deep the folder it is typed in.
TEST_F(FileMenu, OpenRefusesNamesOfNoJobAndCutsLongOnes) {
    machine.host.errorBoxAnswer = 'C';
    JobPath = "/somewhere/OLD";
    for (const std::string typed : {"/", "jobs/", ".G1", "jobs/.G2"}) {
        machine.Type("O" + std::string(20, '\b') + typed + "\r");
        FileManager(4, 1);
        EXPECT_EQ(JobPath, "/somewhere/OLD") << typed;
    }
    ASSERT_EQ(machine.host.errors.size(), 4u);
    for (const test::ShownError& shown : machine.host.errors) EXPECT_EQ(shown.message, "Invalid filename");

    JobPath.clear();
    const std::string name(100, 'L');
    machine.Type("O" + name + ".G1\r");
    FileManager(4, 1);
    EXPECT_EQ(JobPath, (machine.directory / name.substr(0, 79)).string());
    machine.Type("Oproj.v2/BEAM.G1\r");
    FileManager(4, 1);
    EXPECT_EQ(JobPath, (machine.directory / "proj.v2" / "BEAM.G1").string());
}

TEST_F(FileMenu, AnEmptyNameWithNoJobsPicksNothing) {
    machine.Type("O\rx");
    FileManager(4, 1);
    EXPECT_EQ(JobPath, "");
    EXPECT_EQ(Screen.LastKey, 0);
}

TEST_F(FileMenu, TheMenuStaysForItsOtherActions) {
    // Make a directory, go into it, list it (no jobs: any key), then leave.
    Files.CurrentDirectory.clear();
    machine.Type("MSub\rNsub\rFx" + test::KeyEsc);
    FileManager(4, 1);
    EXPECT_EQ(Screen.LastKey, 27);
    EXPECT_EQ(Files.FileChoice, 5);
    std::string current;
    pc::GetDir(0, current);
    EXPECT_EQ(current, (machine.directory / "Sub").string());
}

// Files as the main menu runs it: the file manager, then OpenJob on what it
// left, in a headless session of pin2d.
TEST(FilesSession, FromTheMenuToAnOpenedJob) {
    std::string pattern = (fs::temp_directory_path() / "vardo-files-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path directory = pattern;
    ResetProgramState();
    headless::HeadlessOptions options;
    options.dir = directory.string();
    options.keys = "O<Enter>x" "Ofirst.g1<Enter>Bridge<Enter>B-7<Enter>";
    options.clock = "1989-03-05 09:05:00";
    std::string opened;
    const headless::HeadlessResult result = headless::RunHeadless(options, [&opened] {
        UseProfile(Pin2dProfile);
        InitDisplay();
        InitFileManager();
        // The first Files action finds no job and names none; OpenJob does nothing.
        FileManager(4, 1);
        OpenJob();
        if (!JobPath.empty()) return 1;
        FileManager(4, 1);
        OpenJob();
        opened = JobPath;
        return 0;
    });
    EXPECT_EQ(result.exitCode, 0);
    EXPECT_EQ(opened, (directory / "first").string());
    EXPECT_EQ(JobHeader.JobName, "Bridge");
    EXPECT_EQ(JobHeader.JobNumber, "B-7");
    EXPECT_EQ(fs::file_size(directory / "first.G1"), 259u);
    ResetProgramState();
    std::error_code ignored;
    fs::remove_all(directory, ignored);
}

}  // namespace
