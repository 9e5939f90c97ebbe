// The critical-error hook: what reaches the handler, and how its answer is
// honoured by the file services.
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

// What the test handler saw and what it answers, call by call.
struct HandlerScript {
    std::vector<pc::CriticalError> seen;
    // The tests use 0 for ignore, 1 for retry, 2 for abort and 3 for fail.
    uint8_t answer = 0;
    size_t readyAt = 0;  // the call at which the user puts the disk in; 0 never
};
// Global because the handler is installed as a plain function pointer and can carry no state of
// its own. The fixture resets it, so nothing leaks from one test to the next.
HandlerScript Script;

uint8_t ScriptedHandler(const pc::CriticalError& error) {
    // Recorded before the comparison, so the count includes the present call: with readyAt 3 the
    // third call makes the drive ready, and its own retry then succeeds.
    Script.seen.push_back(error);
    if (Script.seen.size() == Script.readyAt) pc::ClearDriveNotReady();
    return Script.answer;
}

class DosCritical : public ::testing::Test {
protected:
    DosCritical() {
        // The machine member is already constructed when this body runs, so its directory exists.
        // The file is put on the host before the folder is declared an empty drive 0.
        Script = HandlerScript{};
        fs::create_directory(machine.directory / "floppy");
        std::ofstream(machine.directory / "floppy" / "JOB1.G1") << "header";
        pc::SetDriveNotReady((machine.directory / "floppy").string(), 0);
        pc::SetCriticalHandler(&ScriptedHandler);
    }
    std::string Floppy(const std::string& name) const { return (machine.directory / "floppy" / name).string(); }

    test::TestMachine machine{pc::Adapter::Ega, true, false};
};

TEST_F(DosCritical, RetryRepeatsTheOperationUntilTheDriveIsReady) {
    // Two retries while the drive stays empty, then the disk goes in.
    Script.answer = 1;
    Script.readyAt = 3;
    pc::DosFile f;
    EXPECT_EQ(pc::FileReset(f, Floppy("job1.g1"), 6), 0);
    // One failed first attempt and two failed retries. The third call also answers retry, but the
    // disk is in by then and no fourth error is raised.
    EXPECT_EQ(Script.seen.size(), 3u);
    EXPECT_FALSE(Script.seen[0].characterDevice);
    EXPECT_EQ(Script.seen[0].drive, 0);
    EXPECT_EQ(Script.seen[0].code, 2);
    pc::FileClose(f);
}

TEST_F(DosCritical, IgnoreFailsEveryServiceWithTheCriticalResult) {
    Script.answer = 0;
    // A failed service returns the critical base plus the error code, here 2 for a drive not
    // ready.
    const int16_t notReady = pc::IoCriticalError + 2;
    pc::DosFile f;
    pc::SearchRec s;
    std::string name;
    EXPECT_EQ(pc::FileReset(f, Floppy("JOB1.G1"), 6), notReady);
    EXPECT_EQ(pc::FileRewrite(f, Floppy("NEW.G1"), 6), notReady);
    EXPECT_EQ(pc::FileErase(Floppy("JOB1.G1")), notReady);
    EXPECT_EQ(pc::FileRename(Floppy("JOB1.G1"), Floppy("B.G1")), notReady);
    EXPECT_EQ(pc::FindFirst(Floppy("*.G1"), pc::AttrArchive, s), notReady);
    EXPECT_EQ(pc::MkDir(Floppy("D")), notReady);
    EXPECT_EQ(pc::ChDir(Floppy("")), notReady);
    // Seven services, one error each: an ignored error is not tried again.
    EXPECT_EQ(Script.seen.size(), 7u);
    EXPECT_FALSE(pc::FileIsOpen(f));
    // Neither the erase nor the rename touched the file, and the rewrite created none.
    EXPECT_TRUE(fs::exists(machine.directory / "floppy" / "JOB1.G1"));
    EXPECT_FALSE(fs::exists(machine.directory / "floppy" / "NEW.G1"));

    // Elsewhere the machine carries on untroubled.
    EXPECT_EQ(pc::FileRewrite(f, (machine.directory / "ok.g1").string(), 1), 0);
    pc::FileClose(f);
    // The count stands still because a path outside the floppy folder never reaches the handler.
    EXPECT_EQ(Script.seen.size(), 7u);
}

TEST_F(DosCritical, AbortEndsTheProgram) {
    Script.answer = 2;
    pc::DosFile f;
    // Abort surfaces as a thrown ProgramEnd, so FileReset must not return; if it did, FAIL would
    // be reached.
    try {
        pc::FileReset(f, Floppy("JOB1.G1"), 6);
        FAIL() << "abort must end the program";
    } catch (const pc::ProgramEnd& end) {
        EXPECT_EQ(end.exitCode, pc::CriticalAbortExitCode);
    }
}

TEST_F(DosCritical, WithoutAHandlerTheOperationJustFails) {
    pc::SetCriticalHandler(nullptr);
    pc::DosFile f;
    // The same result as with a handler that answers ignore.
    EXPECT_EQ(pc::FileReset(f, Floppy("JOB1.G1"), 6), pc::IoCriticalError + 2);
    EXPECT_TRUE(Script.seen.empty());
}

TEST_F(DosCritical, PrinterOutOfPaperReachesTheHandlerAsACharacterDevice) {
    Script.answer = 1;
    pc::CriticalError paper;
    paper.characterDevice = true;
    paper.code = 9;
    // Raised directly, with no file service in between, so the handler's answer comes straight
    // back: a retry is left to the caller.
    EXPECT_EQ(pc::RaiseCriticalError(paper), 1);
    ASSERT_EQ(Script.seen.size(), 1u);
    EXPECT_TRUE(Script.seen[0].characterDevice);
    EXPECT_EQ(Script.seen[0].code, 9);
    // A handler answering "fail" (never given by ours) counts as ignore.
    Script.answer = 3;
    EXPECT_EQ(pc::RaiseCriticalError(paper), 0);
}

TEST_F(DosCritical, PowerOnRemovesTheHandler) {
    pc::PowerOff();
    // The fixture installed a handler, so a null here shows that it does not survive the power
    // cycle.
    pc::PowerOn(machine.host, pc::MachineConfig{});
    EXPECT_EQ(pc::GetCriticalHandler(), nullptr);
}

}  // namespace
