// "<N>ew Dir   " and "<M>ake Dir  ": the directory the lists follow, and the
// two messages.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/program_globals.h"
#include "devices/display.h"
#include "files/file_manager.h"
#include "files/list_picker.h"
#include "platform/pc.h"
#include "screen/text.h"
#include "shell/screen_cells.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

class DirectoryActions : public ::testing::Test {
protected:
    DirectoryActions() {
        InitDisplay();
        ResetProgramGlobal(Files);
    }
    ~DirectoryActions() override { FileNames.Clear(); }

    test::TestMachine machine;
};

TEST_F(DirectoryActions, NewDirMovesTheListsAndNamesTheFullPath) {
    fs::create_directory(machine.directory / "Jobs");
    std::ofstream(machine.directory / "Jobs" / "BEAM.G1") << "h";
    machine.Type("jobs\r");
    ChangeDirectory();
    EXPECT_EQ(Files.CurrentDirectory, (machine.directory / "jobs").string());
    std::string current;
    pc::GetDir(0, current);
    EXPECT_EQ(current, (machine.directory / "Jobs").string());

    std::string name;
    machine.Type("\r");
    DirectoryPick(true, name);
    EXPECT_EQ(name, "BEAM.G1");
}

TEST_F(DirectoryActions, NewDirToAMissingDirectoryIsRefused) {
    machine.Type("nowhere\r");
    EXPECT_THROW(ChangeDirectory(), pc::ProgramEnd);
    EXPECT_NE(test::ScreenDump().find("Directory does not exist"), std::string::npos);
    std::string current;
    pc::GetDir(0, current);
    EXPECT_EQ(current, machine.directory.string());
    EXPECT_EQ(Files.CurrentDirectory, "");
}

TEST_F(DirectoryActions, MakeDirCreatesOnceThenSaysItExists) {
    machine.Type("Proj\r");
    MakeDirectory();
    EXPECT_TRUE(fs::is_directory(machine.directory / "Proj"));
    EXPECT_EQ(Screen.WindowDepth, 0);

    machine.Type("PROJ\r");
    EXPECT_THROW(MakeDirectory(), pc::ProgramEnd);
    EXPECT_NE(test::ScreenDump().find("Directory already exists"), std::string::npos);
}

TEST_F(DirectoryActions, EscapeChangesNothing) {
    machine.Type("Proj\x1B");
    MakeDirectory();
    EXPECT_FALSE(fs::exists(machine.directory / "Proj"));
}

}  // namespace
