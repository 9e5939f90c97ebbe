// Copy, delete and rename of whole job file sets, and the directory list the
// prompts fall back on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "common/program_globals.h"
#include "devices/display.h"
#include "files/file_manager.h"
#include "files/list_picker.h"
#include "job/job_names.h"
#include "platform/pc.h"
#include "screen/menu_keys.h"
#include "screen/text.h"
#include "shell/screen_cells.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

class JobFileSets : public ::testing::Test {
protected:
    JobFileSets() {
        InitDisplay();
        ResetProgramGlobal(Files);
        Files.CurrentDirectory = machine.directory.string();
        for (const char* name : {"JOB1.G1", "JOB1.G2", "job1.m12", "JOB1.R1", "JOB10.G1", "JOB1X.G1", "OTHER.G1"})
            Put(name, std::string("bytes of ") + name);
    }
    ~JobFileSets() override { FileNames.Clear(); }

    void Put(const std::string& name, const std::string& bytes) {
        std::ofstream(machine.directory / name, std::ios::binary) << bytes;
    }
    std::string Bytes(const std::string& name) const {
        std::ifstream in(machine.directory / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::set<std::string> Names() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(machine.directory))
            names.insert(entry.path().filename().string());
        return names;
    }

    test::TestMachine machine;
};

using NameSet = std::set<std::string>;

TEST_F(JobFileSets, BaseNameDropsTheExtensionOfTheNameOnly) {
    EXPECT_EQ(JobBaseName("BEAM.G3"), "BEAM");
    EXPECT_EQ(JobBaseName("BEAM"), "BEAM");
    EXPECT_EQ(JobBaseName("/w/PROJ.V2/BEAM.G1"), "/w/PROJ.V2/BEAM");
    EXPECT_EQ(JobBaseName("/w/PROJ.V2/BEAM"), "/w/PROJ.V2/BEAM");
    EXPECT_EQ(JobBaseName("../jobs/BEAM.M12"), "../jobs/BEAM");
}

TEST_F(JobFileSets, CopyTakesEveryFileOfTheSetWithItsExtension) {
    machine.Type("JOB1.G1\rNEW\r");
    CopyFiles();
    EXPECT_EQ(Names(), (NameSet{"JOB1.G1", "JOB1.G2", "job1.m12", "JOB1.R1", "JOB10.G1", "JOB1X.G1", "OTHER.G1",
                                "NEW.G1", "NEW.G2", "NEW.m12", "NEW.R1"}));
    EXPECT_EQ(Bytes("NEW.G2"), "bytes of JOB1.G2");
    EXPECT_EQ(Bytes("NEW.m12"), "bytes of job1.m12");
    EXPECT_EQ(Screen.WindowDepth, 0);
}

TEST_F(JobFileSets, CopyOverAnExistingJobAsksOnceForTheWholeSet) {
    Put("NEW.G1", "old header");
    Put("NEW.G2", "old coords");
    machine.Type("JOB1\rNEW.G5\rn\r");
    CopyFiles();
    EXPECT_EQ(Bytes("NEW.G1"), "old header");
    EXPECT_FALSE(fs::exists(machine.directory / "NEW.R1"));

    // Asked a second time, the script would run out and end the run.
    machine.Type("JOB1\rnew\ry\r");
    CopyFiles();
    EXPECT_EQ(Bytes("NEW.G1"), "bytes of JOB1.G1");
    EXPECT_EQ(Bytes("NEW.G2"), "bytes of JOB1.G2");
    EXPECT_EQ(Bytes("new.R1"), "bytes of JOB1.R1");  // a new file takes the name as typed
}

TEST_F(JobFileSets, CopyOntoItselfLeavesTheJobAlone) {
    machine.Type("JOB1\rjob1\ry\r");
    CopyFiles();
    EXPECT_EQ(Bytes("JOB1.G2"), "bytes of JOB1.G2");
    EXPECT_EQ(Bytes("JOB1.R1"), "bytes of JOB1.R1");
}

TEST_F(JobFileSets, ANameWithNoFilesShowsFileDoesNotExist) {
    machine.Type("NOSUCH\r");
    EXPECT_THROW(CopyFiles(), pc::ProgramEnd);  // caught in the error box
    EXPECT_NE(test::ScreenDump().find("File does not exist"), std::string::npos);
}

TEST_F(JobFileSets, DeleteRemovesTheWholeSetWithoutAsking) {
    machine.Type("job1.g3\r");
    DeleteFiles();
    EXPECT_EQ(Names(), (NameSet{"JOB10.G1", "JOB1X.G1", "OTHER.G1"}));
}

TEST_F(JobFileSets, WildcardsNameNoJob) {
    machine.Type("*\rc");
    DeleteFiles();
    EXPECT_EQ(Names().size(), 7u);
    machine.Type("JOB?\rc");
    DeleteFiles();
    EXPECT_EQ(Names().size(), 7u);

    // Nor does a pattern name new files: copy and rename make none.
    machine.Type("JOB1\rN*\rc");
    CopyFiles();
    machine.Type("JOB1\rN?W\rc");
    RenameFiles();
    EXPECT_EQ(Names().size(), 7u);
    EXPECT_TRUE(fs::exists(machine.directory / "JOB1.G2"));
    machine.Type("JOB1\rN*.G1\r");
    EXPECT_THROW(CopyFiles(), pc::ProgramEnd);
    EXPECT_NE(test::ScreenDump().find("Invalid filename"), std::string::npos);
}

TEST_F(JobFileSets, RenameMovesTheSetAndAnEmptyNewNameDoesNothing) {
    machine.Type("JOB1\r\r");
    RenameFiles();
    EXPECT_EQ(Names().size(), 7u);
    EXPECT_TRUE(fs::exists(machine.directory / "JOB1.G1"));

    machine.Type("JOB1.G1\rBeam\r");
    RenameFiles();
    EXPECT_EQ(Names(), (NameSet{"Beam.G1", "Beam.G2", "Beam.m12", "Beam.R1", "JOB10.G1", "JOB1X.G1", "OTHER.G1"}));
    EXPECT_EQ(Bytes("Beam.m12"), "bytes of job1.m12");
}

// Whatever the new name is typed with, the set keeps its extensions and so
// opens again: its header is found under the new base name.
TEST_F(JobFileSets, EveryJobRenamedOrCopiedOpensUnderItsNewName) {
    fs::create_directory(machine.directory / "proj.v2");
    struct Case {
        const char* action;  // C copy, R rename
        const char* typed;
        const char* opens;   // the header the job opens from
    };
    const Case cases[] = {
        {"R", "NEW.XYZ", "NEW.G1"},
        {"C", "COPY.ABC", "COPY.G1"},
        {"R", "proj.v2/MOVED.G3", "proj.v2/MOVED.G1"},
        {"C", "proj.v2/TWIN", "proj.v2/TWIN.G1"},
    };
    std::string current = "JOB1";
    for (const Case& c : cases) {
        machine.Type(current + "\r" + c.typed + "\r");
        if (std::string(c.action) == "R") RenameFiles();
        else CopyFiles();
        pc::DosFile header;
        EXPECT_EQ(pc::FileReset(header, (machine.directory / c.opens).string(), 1, true), 0) << c.typed;
        pc::FileClose(header);
        EXPECT_EQ(Bytes(c.opens), "bytes of JOB1.G1") << c.typed;
        if (std::string(c.action) == "R") current = JobBaseName(c.typed);
    }
    EXPECT_FALSE(fs::exists(machine.directory / "NEW.XYZ.G1"));
}

// A name with nothing before its extension names no job: refused before any
// file is made or moved.
TEST_F(JobFileSets, NamesWithNothingBeforeTheExtensionAreInvalid) {
    machine.host.errorBoxAnswer = 'C';
    for (const std::string typed : {".G1", "proj/", "/"}) {
        machine.Type("JOB1\r" + typed + "\r");
        RenameFiles();
        machine.Type("JOB1\r" + typed + "\r");
        CopyFiles();
    }
    EXPECT_EQ(machine.host.errors.size(), 6u);
    for (const test::ShownError& shown : machine.host.errors) EXPECT_EQ(shown.message, "Invalid filename");
    EXPECT_EQ(Names(), (NameSet{"JOB1.G1", "JOB1.G2", "job1.m12", "JOB1.R1", "JOB10.G1", "JOB1X.G1", "OTHER.G1"}));
}

// A read-only member stops the copy there with DOS's refusal, whoever runs
// the program; what was copied before it stays, the file itself is kept.
TEST_F(JobFileSets, CopyOntoAReadOnlyFileStopsThere) {
    for (const char* name : {"DEST.G1", "DEST.G2"}) Put(name, "old");
    fs::permissions(machine.directory / "DEST.G2", fs::perms::owner_read | fs::perms::group_read);
    machine.host.errorBoxAnswer = 'C';
    machine.Type("JOB1\rDEST\ry\r");
    CopyFiles();
    ASSERT_EQ(machine.host.errors.size(), 1u);
    EXPECT_EQ(machine.host.errors[0].message, "File access denied");
    EXPECT_EQ(Bytes("DEST.G1"), "bytes of JOB1.G1");
    EXPECT_EQ(Bytes("DEST.G2"), "old");
    EXPECT_FALSE(fs::exists(machine.directory / "DEST.m12"));
}

TEST_F(JobFileSets, RenameOntoANameInUseMovesNothing) {
    Put("NEW.R1", "results of another job");
    machine.Type("JOB1\rNEW\r");
    EXPECT_THROW(RenameFiles(), pc::ProgramEnd);  // caught in the error box
    EXPECT_NE(test::ScreenDump().find("NEW.R1"), std::string::npos);
    EXPECT_EQ(Names(), (NameSet{"JOB1.G1", "JOB1.G2", "job1.m12", "JOB1.R1", "JOB10.G1", "JOB1X.G1", "OTHER.G1",
                                "NEW.R1"}));
    EXPECT_EQ(Bytes("NEW.R1"), "results of another job");

    // Only the case of the name changes: the files are their own targets.
    machine.Type("JOB1\rjob1\r");
    RenameFiles();
    EXPECT_EQ(Names(), (NameSet{"job1.G1", "job1.G2", "job1.m12", "job1.R1", "JOB10.G1", "JOB1X.G1", "OTHER.G1",
                                "NEW.R1"}));
}

TEST_F(JobFileSets, AnEmptyAnswerPicksFromTheList) {
    // *.G1 sorted: JOB1, JOB10, JOB1X, OTHER; Right picks the second.
    machine.Type("\r" + test::KeyRight + test::KeyEnter);
    DeleteFiles();
    EXPECT_EQ(Names(), (NameSet{"JOB1.G1", "JOB1.G2", "job1.m12", "JOB1.R1", "JOB1X.G1", "OTHER.G1"}));
    EXPECT_EQ(FileNames.names[1], "JOB10.G1");
}

TEST_F(JobFileSets, TheListTitleNamesTheDirectory) {
    std::string name;
    EXPECT_THROW(DirectoryPick(true, name), pc::ProgramEnd);
    const std::string title = "Directory of " + Files.CurrentDirectory;
    const std::string dump = test::ScreenDump();
    const std::string shown = title.size() <= 54 ? title : title.substr(title.size() - 54);
    EXPECT_NE(dump.find(shown), std::string::npos);
    EXPECT_NE(dump.find("JOB1X.G1"), std::string::npos);
}

TEST_F(JobFileSets, NoJobsInTheDirectorySaysSoAndPicksNothing) {
    for (const char* name : {"JOB1.G1", "JOB10.G1", "JOB1X.G1", "OTHER.G1"}) fs::remove(machine.directory / name);
    Files.CurrentDirectory = "/short";
    std::string name = "stale";
    machine.Type("x");
    DirectoryPick(true, name);
    EXPECT_EQ(name, "");
    EXPECT_EQ(Screen.WindowDepth, 0);

    EXPECT_THROW(DirectoryPick(true, name), pc::ProgramEnd);
    EXPECT_NE(test::ScreenDump().find("No *.G1 files in directory /short"), std::string::npos);
}

TEST_F(JobFileSets, ALongDirectoryShowsItsEndInTheMessage) {
    for (const char* name : {"JOB1.G1", "JOB10.G1", "JOB1X.G1", "OTHER.G1"}) fs::remove(machine.directory / name);
    Files.CurrentDirectory = "/" + std::string(70, 'd') + "/the-end";
    std::string name;
    EXPECT_THROW(DirectoryPick(true, name), pc::ProgramEnd);
    EXPECT_NE(test::ScreenDump().find("dddd/the-end"), std::string::npos);
}

}  // namespace
