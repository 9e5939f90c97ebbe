// Directory services of the emulated DOS: search with wildcards, erase and
// rename, and the machine's own current directory.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/file_system.h"
#include "platform/pc.h"
#include "support/test_machine.h"

namespace {

namespace fs = std::filesystem;

// Lays out real files and folders in the machine's directory and drives the DOS directory services
// over them, comparing names, result codes and what is left on the host. This helper and the
// std::filesystem calls change the host behind the emulated DOS, while the pc calls go through it;
// several tests mix the two to show that both kinds of change are seen. Paths built with At are
// absolute, and bare names are resolved against the machine's current directory, which ChDir
// moves.
void PutHostFile(const fs::path& path, const std::string& bytes = "") {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class DosDirectory : public ::testing::Test {
protected:
    test::TestMachine machine{pc::Adapter::Ega, true, false};
    std::string At(const std::string& name) const { return (machine.directory / name).string(); }

    // Collects names until a call returns a non-zero code. A bad path therefore gives the same
    // empty list as a pattern without matches; where the code matters the tests call FindFirst
    // themselves.
    std::vector<std::string> Search(const std::string& pattern, uint8_t attr = pc::AttrArchive) {
        std::vector<std::string> names;
        pc::SearchRec s;
        for (int16_t code = pc::FindFirst(pattern, attr, s); code == 0; code = pc::FindNext(s))
            names.push_back(s.name);
        return names;
    }
};

using Names = std::vector<std::string>;

TEST_F(DosDirectory, SearchMatchesWildcardsWithoutCaseInAStableOrder) {
    // The names mix cases, one has no extension, one starts with a dot and one has two digits
    // where a pattern allows one. The five bytes in each file are the size checked further down.
    for (const char* name : {"beam.g1", "BEAM.G2", "Arch.G1", "arch.m12", "JOB1", "job10.g1", ".hidden.g1"})
        PutHostFile(machine.directory / name, "12345");
    // A folder whose name fits *.G1, to show that it is listed when the attribute asks for folders
    // and not otherwise.
    fs::create_directory(machine.directory / "DIR.G1");

    struct Case {
        const char* pattern;
        Names expected;
    };
    // The order ignores case. A pattern ending in .* also takes a name without extension, so
    // JOB1.* finds JOB1. A question mark covers at most one character, so job?.g1 does not find
    // job10.g1.
    const std::vector<Case> cases = {
        {"*.G1", {"Arch.G1", "beam.g1", "job10.g1"}},
        {"*.g?", {"Arch.G1", "beam.g1", "BEAM.G2", "job10.g1"}},
        {"BEAM.*", {"beam.g1", "BEAM.G2"}},
        {"JOB1.*", {"JOB1"}},
        {"job?.g1", {}},
        {"*.*", {"Arch.G1", "arch.m12", "beam.g1", "BEAM.G2", "JOB1", "job10.g1"}},
        {"arch.m1?", {"arch.m12"}},
    };
    for (const Case& c : cases) EXPECT_EQ(Search(At(c.pattern)), c.expected) << c.pattern;

    // The attribute adds to the ordinary files and does not replace them: folders join here, and
    // the name with a leading dot joins under AttrAnyFile.
    EXPECT_EQ(Search(At("*.G1"), pc::AttrDirectory), (Names{"Arch.G1", "beam.g1", "DIR.G1", "job10.g1"}));
    EXPECT_EQ(Search(At("*.G1"), pc::AttrAnyFile),
              (Names{".hidden.g1", "Arch.G1", "beam.g1", "DIR.G1", "job10.g1"}));

    pc::SearchRec s;
    ASSERT_EQ(pc::FindFirst(At("ARCH.g1"), pc::AttrArchive, s), 0);
    EXPECT_EQ(s.size, 5);
    EXPECT_EQ(s.attr & pc::AttrDirectory, 0);
    // The single match is used up, and asking again after the end keeps giving the same code.
    EXPECT_EQ(pc::FindNext(s), pc::IoNoMoreFiles);
    EXPECT_EQ(pc::FindNext(s), pc::IoNoMoreFiles);
    EXPECT_EQ(pc::FindFirst(At("*.R1"), pc::AttrArchive, s), pc::IoNoMoreFiles);
    // A missing folder is told apart from a folder in which nothing matches.
    EXPECT_EQ(pc::FindFirst(At("nodir/*.G1"), pc::AttrArchive, s), pc::IoPathNotFound);
}

TEST_F(DosDirectory, RelativeSearchUsesTheCurrentDirectory) {
    fs::create_directory(machine.directory / "Jobs");
    PutHostFile(machine.directory / "Jobs" / "A.G1");
    ASSERT_EQ(pc::ChDir(At("jobs")), 0);
    EXPECT_EQ(Search("*.G1"), (Names{"A.G1"}));
    // The pattern climbs out of Jobs and back in, with the folder name matched whatever its case.
    EXPECT_EQ(Search("../JOBS/*.g1"), (Names{"A.G1"}));
}

TEST_F(DosDirectory, EraseAndRenameResultCodes) {
    PutHostFile(machine.directory / "Old.G1", "1");
    PutHostFile(machine.directory / "taken.g1", "2");
    fs::create_directory(machine.directory / "sub");

    EXPECT_EQ(pc::FileRename(At("missing.g1"), At("x.g1")), pc::IoFileNotFound);
    // The target exists as taken.g1, and a rename does not replace an existing file, even one
    // spelt in another case.
    EXPECT_EQ(pc::FileRename(At("old.g1"), At("TAKEN.G1")), pc::IoAccessDenied);
    EXPECT_EQ(pc::FileRename(At("old.g1"), At("nodir/x.g1")), pc::IoPathNotFound);
    ASSERT_EQ(pc::FileRename(At("OLD.G1"), At("New.G1")), 0);
    EXPECT_TRUE(fs::exists(machine.directory / "New.G1"));
    EXPECT_FALSE(fs::exists(machine.directory / "Old.G1"));
    // Changing only the case is a rename onto itself.
    ASSERT_EQ(pc::FileRename(At("new.g1"), At("NEW.G1")), 0);
    // One entry for the file, under its new spelling, shows that the rename left no second copy.
    EXPECT_EQ(Search(At("*.g1")), (Names{"NEW.G1", "taken.g1"}));

    EXPECT_EQ(pc::FileErase(At("missing.g1")), pc::IoFileNotFound);
    EXPECT_EQ(pc::FileErase(At("nodir/x.g1")), pc::IoPathNotFound);
    // Erase is for files; a folder is refused and has to go through RmDir.
    EXPECT_EQ(pc::FileErase(At("sub")), pc::IoAccessDenied);
    ASSERT_EQ(pc::FileErase(At("Taken.G1")), 0);
    EXPECT_FALSE(fs::exists(machine.directory / "taken.g1"));

    // A read-only file is listed as such and not erased.
    PutHostFile(machine.directory / "kept.g1", "3");
    // With the write permission gone from the host file, the search reports AttrReadOnly and the
    // erase refuses.
    fs::permissions(machine.directory / "kept.g1", fs::perms::owner_read | fs::perms::group_read);
    pc::SearchRec found;
    ASSERT_EQ(pc::FindFirst(At("KEPT.G1"), pc::AttrArchive, found), 0);
    EXPECT_EQ(found.attr & pc::AttrReadOnly, pc::AttrReadOnly);
    EXPECT_EQ(pc::FileErase(At("KEPT.G1")), pc::IoAccessDenied);
    EXPECT_TRUE(fs::exists(machine.directory / "kept.g1"));
}

TEST_F(DosDirectory, MakeRemoveChangeAndReadTheCurrentDirectory) {
    std::string current;
    ASSERT_EQ(pc::GetDir(0, current), 0);
    EXPECT_EQ(current, machine.directory.string());

    ASSERT_EQ(pc::MkDir("Proj"), 0);
    EXPECT_TRUE(fs::is_directory(machine.directory / "Proj"));
    // Proj already exists, and names that differ in case alone count as the same.
    EXPECT_EQ(pc::MkDir("PROJ"), pc::IoAccessDenied);
    // MkDir makes one level at a time, so a missing parent is an error.
    EXPECT_EQ(pc::MkDir("a/b"), pc::IoPathNotFound);
    EXPECT_EQ(pc::ChDir("nowhere"), pc::IoPathNotFound);
    EXPECT_EQ(pc::ChDir(""), pc::IoPathNotFound);

    ASSERT_EQ(pc::ChDir("proj"), 0);
    ASSERT_EQ(pc::GetDir(0, current), 0);
    // The current directory is reported as the host spells it, not as it was typed.
    EXPECT_EQ(current, (machine.directory / "Proj").string());
    EXPECT_EQ(pc::FExpand("beam.g1"), (machine.directory / "Proj" / "beam.g1").string());
    // Expansion works on the text: neither x nor y.g1 exists. From Proj, the two dots go up one
    // level and the single dot drops out.
    EXPECT_EQ(pc::FExpand("../x/./y.g1"), (machine.directory / "x" / "y.g1").string());
    // The doubled separator collapses and b is cancelled by the two dots after it, leaving /a/c.
    EXPECT_EQ(pc::FExpand("/a//b/../c"), "/a/c");
    EXPECT_EQ(pc::RmDir("."), pc::IoCannotRemoveCurrentDir);

    // Steps out first, since the current directory cannot be removed. The next refusal then comes
    // from the file inside Proj.
    ASSERT_EQ(pc::ChDir(".."), 0);
    PutHostFile(machine.directory / "Proj" / "f");
    EXPECT_EQ(pc::RmDir("proj"), pc::IoAccessDenied);
    fs::remove(machine.directory / "Proj" / "f");
    EXPECT_EQ(pc::RmDir("proj"), 0);
    EXPECT_EQ(pc::RmDir("proj"), pc::IoPathNotFound);
    EXPECT_EQ(pc::GetDir(40, current), pc::IoInvalidDrive);
}

// What the DOS has learnt of the host's folders stays true across the
// program's own changes and those made beside it on the host.
TEST_F(DosDirectory, NamesAreFoundAfterChangesByTheProgramAndByOthers) {
    pc::DosFile f;
    // Opens for reading and returns the code of the open. The close runs after a failed open too,
    // and its result is dropped.
    const auto opens = [&f](const std::string& name) {
        const int16_t code = pc::FileReset(f, name, 1, true);
        pc::FileClose(f);
        return code;
    };
    ASSERT_EQ(pc::MkDir(At("Sub")), 0);
    ASSERT_EQ(pc::FileRewrite(f, At("sub/a.g1"), 1), 0);
    pc::FileClose(f);
    ASSERT_EQ(pc::FileRename(At("SUB"), At("Moved")), 0);
    EXPECT_EQ(opens(At("moved/A.G1")), 0);
    // The folder's old name must be forgotten after the rename, hence path not found rather than
    // file not found.
    EXPECT_EQ(opens(At("sub/a.g1")), pc::IoPathNotFound);
    ASSERT_EQ(pc::FileErase(At("moved/a.g1")), 0);
    EXPECT_EQ(opens(At("moved/a.g1")), pc::IoFileNotFound);

    // Made, removed and renamed on the host since the folder was read.
    PutHostFile(machine.directory / "Moved" / "b.g1");
    EXPECT_EQ(opens(At("moved/B.G1")), 0);
    fs::remove(machine.directory / "Moved" / "b.g1");
    EXPECT_EQ(opens(At("moved/b.g1")), pc::IoFileNotFound);
    EXPECT_EQ(pc::FileErase(At("moved/b.g1")), pc::IoFileNotFound);
    PutHostFile(machine.directory / "Moved" / "c.g1");
    EXPECT_EQ(opens(At("moved/c.g1")), 0);
    // On a host that tells cases apart, the spelling found a moment ago no longer exists, so the
    // next open has to look the name up again.
    fs::rename(machine.directory / "Moved" / "c.g1", machine.directory / "Moved" / "C.G1");
    EXPECT_EQ(opens(At("moved/c.g1")), 0);
    // Renames the whole folder behind the DOS: the old path must fail and the new one open.
    fs::rename(machine.directory / "Moved", machine.directory / "Gone");
    EXPECT_EQ(opens(At("moved/c.g1")), pc::IoPathNotFound);
    EXPECT_EQ(opens(At("gone/c.g1")), 0);

    ASSERT_EQ(pc::ChDir(At("gone")), 0);
    ASSERT_EQ(pc::FileRewrite(f, "d.g1", 1), 0);
    pc::FileClose(f);
    EXPECT_EQ(Search("*.G1"), (Names{"C.G1", "d.g1"}));
    ASSERT_EQ(pc::ChDir(".."), 0);
    // Both files have to go before RmDir can succeed, and the ChDir above has already left the
    // folder.
    ASSERT_EQ(pc::FileErase(At("gone/c.g1")), 0);
    ASSERT_EQ(pc::FileErase(At("gone/D.G1")), 0);
    ASSERT_EQ(pc::RmDir(At("gone")), 0);
    EXPECT_EQ(pc::MkDir(At("gone")), 0);
    // The new folder has the name of the removed one but must not bring back what was known of its
    // contents.
    EXPECT_EQ(opens(At("gone/d.g1")), pc::IoFileNotFound);
}

// The folders on the way to a file are looked up once, not at every open:
// a file deep down opens for as few host calls as one beside the program.
TEST_F(DosDirectory, AnOpenCostsTheSameHostCallsHoweverDeepItsFolder) {
    fs::create_directories(machine.directory / "a" / "b" / "c" / "d" / "e");
    PutHostFile(machine.directory / "near.g2");
    PutHostFile(machine.directory / "a" / "b" / "c" / "d" / "e" / "far.g2");
    const auto callsToOpen = [](const std::string& name) {
        pc::DosFile f;
        // The first open lets the DOS learn the folders on the way; the counter is read after it,
        // so the difference covers the second open and close alone.
        pc::FileReset(f, name, 1);
        pc::FileClose(f);
        const uint64_t before = pc::HostFileSystemCalls();
        EXPECT_EQ(pc::FileReset(f, name, 1), 0) << name;
        pc::FileClose(f);
        return pc::HostFileSystemCalls() - before;
    };
    // Compares two counts instead of fixing a number, so a change in the cost of an open passes as
    // long as depth adds nothing.
    EXPECT_EQ(callsToOpen(At("a/b/c/d/e/far.g2")), callsToOpen(At("near.g2")));
}

TEST(DosPaths, SeparatorOfThisHost) {
    EXPECT_EQ(pc::PathSeparator(), '/');
    EXPECT_TRUE(pc::IsPathSeparator('/'));
    // On this host a backslash is an ordinary character in a name, and so is a colon.
    EXPECT_FALSE(pc::IsPathSeparator('\\'));
    EXPECT_FALSE(pc::IsPathSeparator(':'));
}

}  // namespace
