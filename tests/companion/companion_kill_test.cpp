// What a killed or starved vardo leaves: the built program killed at every
// step where a kill can fall (its test hook VARDO_KILL_AT), or run with a
// file-size limit or onto a full device, and the folder looked at after it
// and after the next command there.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/companion_run.h"
#include "support/file_contents.h"
#include "support/named_cases.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using test::FileText;
using test::Outcome;
using test::PrintTo;
using test::WriteText;

constexpr int Killed = 128 + 9;   // the shell's status for a child ended by SIGKILL

// vardo with the arguments, after the shell text before (limits, the
// environment), its scratch folder inside dir so that what killed runs
// leave there can be seen. Its standard error comes through a pipe, which
// no file-size limit stops.
Outcome Vardo(const test::TempDirectory& dir, const std::string& before, const std::string& arguments)
{
    fs::create_directories(dir.path / "tmp");
    const std::string out = dir.File("stdout.txt"), err = dir.File("stderr.txt"), status = dir.File("status.txt");
    const std::string command = "cd '" + dir.path.string() + "' && ( " + before + " TMPDIR='" + dir.File("tmp") +
                                "' '" VARDO_COMPANION "' " + arguments + "; echo $? >'" + status + "' ) 2>&1 >'" +
                                out + "' | cat >'" + err + "'";
    std::system(command.c_str());
    Outcome run;
    run.code = std::stoi("0" + FileText(status));
    run.out = FileText(out);
    run.err = FileText(err);
    return run;
}

Outcome KilledAt(const test::TempDirectory& dir, int step, const std::string& arguments)
{
    return Vardo(dir, "VARDO_KILL_AT=" + std::to_string(step), arguments);
}

// Every file of the job JOB in the folder, and every private folder there
// or in the scratch folder (as "private").
using Files = std::map<std::string, std::string>;
Files JobAndLitter(const test::TempDirectory& dir)
{
    Files files;
    std::error_code ignoredError;   // no scratch folder before the first run
    for (const fs::path& folder : {dir.path, dir.path / "tmp"})
        for (const auto& entry : fs::directory_iterator(folder, ignoredError)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(".vardo-", 0) == 0) files["private " + (folder / name).string()] = "";
            else if (name.rfind("JOB.", 0) == 0) files[name] = FileText(entry.path());
        }
    return files;
}

void CopyExampleAs(const char* program, const char* job, const fs::path& to, const std::string& as)
{
    for (const auto& entry : fs::directory_iterator(fs::path(VARDO_SOURCE_DIR) / "examples" / program)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(std::string(job) + ".", 0) == 0)
            fs::copy_file(entry.path(), to / (as + name.substr(std::string(job).size())));
    }
}

// The model: the space frame example, exported. The old job, when there is
// one, is the beam example with its results, with more load cases than the
// new, so that files of the old set the new one has not must go too.
std::string FrameModel()
{
    test::TempDirectory dir;
    CopyExampleAs("rigid3d", "FRAME", dir.path, "FRAME");
    const Outcome exported = test::Vardo(dir, "export FRAME");
    EXPECT_EQ(exported.code, 0) << exported.err;
    return exported.out;
}

// A copy of what a killed import left, with a file of its new set lost from
// its private folder once the replacement has begun: the next command
// puts the old job back. False when the kill left no such file to lose.
bool PutsTheOldJobBackWhenTheNewIsDamaged(const test::TempDirectory& killed, const Files& oldSet, bool oldJob)
{
    test::TempDirectory dir;
    fs::copy(killed.path, dir.path, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::path lost;
    for (const auto& entry : fs::directory_iterator(dir.path)) {
        if (entry.path().filename().string().rfind(".vardo-", 0) != 0) continue;
        const std::string journal = FileText(entry.path() / "journal");
        if (journal.find(R"("step": "out")") == std::string::npos && journal.find(R"("step": "in")") == std::string::npos)
            continue;
        for (const auto& file : fs::directory_iterator(entry.path()))
            if (file.path().filename().string().rfind("JOB.", 0) == 0) lost = file.path();
    }
    if (lost.empty()) return false;
    fs::remove(lost);
    const Outcome next = Vardo(dir, "", "check JOB");
    EXPECT_EQ(JobAndLitter(dir), oldSet) << lost << ": " << next.err;
    EXPECT_NE(next.err.find(oldJob ? "an import cut short is undone, its new job not whole; the old job is back"
                                   : "an import cut short is undone, its new job not whole; there was no job before it"),
              std::string::npos)
        << next.err;
    return true;
}

struct ImportCase {
    const char* name;
    bool oldJob;
    const char* arguments;
};

const ImportCase ImportCases[] = {
    {"OverAnOldJob", true, "import model.json JOB --force"},
    {"OfANewJob", false, "import model.json JOB"},
};

class KilledImport : public ::testing::TestWithParam<ImportCase> {};

TEST_P(KilledImport, LeavesOneWholeJobAndTheNextCommandFinishesOrUndoesIt)
{
    const ImportCase& c = GetParam();
    const std::string model = FrameModel();
    const auto prepare = [&](const test::TempDirectory& dir) {
        WriteText(dir.path / "model.json", model);
        if (c.oldJob) CopyExampleAs("rigid2d", "BEAM", dir.path, "JOB");
    };
    Files oldSet, newSet;
    {
        test::TempDirectory dir;
        prepare(dir);
        oldSet = JobAndLitter(dir);
        ASSERT_EQ(Vardo(dir, "", c.arguments).code, 0);
        newSet = JobAndLitter(dir);
    }
    ASSERT_EQ(newSet.size(), 9u);

    int kills = 0, undone = 0;
    for (int step = 1;; ++step) {
        test::TempDirectory dir;
        prepare(dir);
        const Outcome killed = KilledAt(dir, step, c.arguments);
        if (killed.code != Killed) {
            EXPECT_EQ(killed.code, 0) << killed.err;
            EXPECT_EQ(JobAndLitter(dir), newSet) << "step " << step;
            break;
        }
        ++kills;
        // Meanwhile the programs find a header only with its whole set.
        Files inPlace;
        for (const auto& [name, bytes] : JobAndLitter(dir))
            if (name.rfind("private", 0) != 0) inPlace[name] = bytes;
        if (inPlace.count("JOB.G1") == 1) {
            EXPECT_TRUE(inPlace == oldSet || inPlace == newSet) << "step " << step;
        }

        if (PutsTheOldJobBackWhenTheNewIsDamaged(dir, oldSet, c.oldJob)) ++undone;

        const Outcome next = Vardo(dir, "", "check JOB");
        const Files after = JobAndLitter(dir);
        const bool isNew = after == newSet, isOld = after == oldSet;
        EXPECT_TRUE(isNew || isOld) << "step " << step << ": " << next.err;
        if (isNew) {
            EXPECT_NE(next.err.find("JOB: an import cut short is finished; the new job is in place"), std::string::npos)
                << next.err;
        }
        if (isOld) {
            EXPECT_EQ(next.err.find("finished"), std::string::npos) << next.err;
        }
        // With no job left, the import is simply made again.
        if (!c.oldJob && after.empty()) {
            EXPECT_EQ(Vardo(dir, "", c.arguments).code, 0) << "step " << step;
        }
    }
    // Every journal step, file moved and file written is a step.
    EXPECT_GE(kills, static_cast<int>(oldSet.size() + newSet.size()));
    EXPECT_GE(undone, static_cast<int>(oldSet.size()));
}

INSTANTIATE_TEST_SUITE_P(Companion, KilledImport, ::testing::ValuesIn(ImportCases), test::CaseName());

// Imports of one job at once take turns at putting their sets in place:
// what stays is one of them, whole.
TEST(ImportsAtOnce, LeaveOneOfTheirJobsWhole)
{
    const std::string model = FrameModel();
    nlohmann::json fewer = nlohmann::json::parse(model);
    fewer["loadCases"].erase(fewer["loadCases"].begin() + 1, fewer["loadCases"].end());
    std::vector<Files> sets;
    for (const std::string& text : {model, fewer.dump()}) {
        test::TempDirectory dir;
        WriteText(dir.path / "model.json", text);
        ASSERT_EQ(Vardo(dir, "", "import model.json JOB").code, 0);
        sets.push_back(JobAndLitter(dir));
    }
    ASSERT_NE(sets[0], sets[1]);

    test::TempDirectory dir;
    WriteText(dir.path / "a.json", model);
    WriteText(dir.path / "b.json", fewer.dump());
    const std::string vardo = "TMPDIR='" + dir.File("tmp") + "' '" VARDO_COMPANION "' import --force ";
    fs::create_directories(dir.path / "tmp");
    for (int round = 0; round < 3; ++round) {
        const std::string command = "cd '" + dir.path.string() + "' && for i in 1 2 3 4; do " + vardo + "a.json JOB & " +
                                    vardo + "b.json JOB & done 2>>'" + dir.File("stderr.txt") + "'; wait";
        std::system(command.c_str());
        const Files left = JobAndLitter(dir);
        EXPECT_TRUE(left == sets[0] || left == sets[1]) << FileText(dir.path / "stderr.txt");
    }
    EXPECT_EQ(FileText(dir.path / "stderr.txt"), "");
}

struct AnalysisCase {
    const char* name;
    const char* arguments;
};

const AnalysisCase AnalysisCases[] = {
    {"ProgramsSolver", "analyse model.json -o out.json"},
    {"SparseSolver", "analyse model.json --solver sparse -o out.json"},
};

class KilledAnalysis : public ::testing::TestWithParam<AnalysisCase> {};

TEST_P(KilledAnalysis, LeavesTheOldResultsFileAndTheNextRunClearsWhatItLeft)
{
    const AnalysisCase& c = GetParam();
    const std::string model = FrameModel();
    std::string results;
    {
        test::TempDirectory dir;
        WriteText(dir.path / "model.json", model);
        ASSERT_EQ(Vardo(dir, "", c.arguments).code, 0);
        results = FileText(dir.path / "out.json");
    }
    int kills = 0;
    for (int step = 1;; ++step) {
        test::TempDirectory dir;
        WriteText(dir.path / "model.json", model);
        WriteText(dir.path / "out.json", "the results before");
        const Outcome killed = KilledAt(dir, step, c.arguments);
        if (killed.code != Killed) {
            EXPECT_EQ(killed.code, 0) << killed.err;
            EXPECT_EQ(FileText(dir.path / "out.json"), results);
            break;
        }
        ++kills;
        EXPECT_EQ(FileText(dir.path / "out.json"), "the results before") << "step " << step;
        const Outcome next = Vardo(dir, "", c.arguments);
        EXPECT_EQ(next.code, 0) << next.err;
        EXPECT_EQ(FileText(dir.path / "out.json"), results) << "step " << step;
        EXPECT_EQ(JobAndLitter(dir), Files{}) << "step " << step;
    }
    EXPECT_GT(kills, 1);
}

INSTANTIATE_TEST_SUITE_P(Companion, KilledAnalysis, ::testing::ValuesIn(AnalysisCases), test::CaseName());

// A file-size limit (in the shell's blocks of 512 or 1024 bytes) stands in
// for a full disk, for an administrator as for a user; /dev/full for a
// stream.
struct FullCase {
    const char* name;
    const char* limit;       // shell text before the command
    const char* arguments;
    const char* named;       // what the message names
    const char* kept;        // a file that stays as it was
};

const FullCase FullCases[] = {
    {"ResultsFile", "ulimit -f 4;", "analyse model.json --solver sparse -o out.json", "out.json: cannot be written: File too large",
     "out.json"},
    {"ResultsOfTheProgramsSolver", "ulimit -f 4;", "analyse model.json -o out.json", "model.json", "out.json"},
    {"Listing", "ulimit -f 1;", "listing JOB -o out.json", "out.json: cannot be written: File too large", "out.json"},
    {"JobResults", "ulimit -f 4;", "analyse JOB", "JOB.R1", "JOB.G2"},
    {"Import", "ulimit -f 1;", "import model.json JOB --force", "JOB: the new job cannot be written beside it", "JOB.G1"},
    {"StandardOutput", "", "analyse model.json --solver sparse >/dev/full", "standard output cannot be written", "out.json"},
};

class FullDisk : public ::testing::TestWithParam<FullCase> {};

TEST_P(FullDisk, ExitsFourNamingTheFileAndKeepsTheOldOne)
{
    const FullCase& c = GetParam();
    test::TempDirectory dir;
    WriteText(dir.path / "model.json", FrameModel());
    CopyExampleAs("rigid2d", "BEAM", dir.path, "JOB");
    WriteText(dir.path / "out.json", "the results before");
    const std::string before = FileText(dir.path / c.kept);
    const Outcome run = Vardo(dir, c.limit, c.arguments);
    EXPECT_EQ(run.code, 4) << run.err;
    EXPECT_NE(run.err.find(c.named), std::string::npos) << run.err;
    EXPECT_EQ(FileText(dir.path / c.kept), before);
    for (const auto& [name, bytes] : JobAndLitter(dir)) EXPECT_NE(name.rfind("private", 0), 0u) << name;
}

INSTANTIATE_TEST_SUITE_P(Companion, FullDisk, ::testing::ValuesIn(FullCases), test::CaseName());

}  // namespace
