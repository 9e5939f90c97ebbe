// vardo analyse --solver mumps on one, two and four processes of this
// machine and on two machines of a host file: the sparse solver's results
// on the examples and a generated frame, the programs' failure of a
// mechanism told once and left by every process, and a run every process
// leaves alike when the model is refused.
#ifdef VARDO_MUMPS

#include <unistd.h>

#include <algorithm>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/bar_models.h"
#include "support/companion_run.h"
#include "support/named_cases.h"
#include "support/solution_reference.h"

namespace {

using test::Count;
using test::Disagreement;
using test::FileText;
using test::FromReference;
using test::Outcome;
using test::WriteText;
namespace fs = std::filesystem;
using Json = nlohmann::json;

const int RankCounts[] = {1, 2, 4};

// vardo on ranks processes: one alone without mpirun, as a user runs it on
// one machine; more under mpirun, past this machine's processors if need
// be, and as administrator only when told it may.
Outcome OnRanks(const test::TempDirectory& dir, int ranks, const std::string& arguments)
{
    if (ranks == 1) return test::Vardo(dir, arguments);
    return test::RunIn(dir, "'" VARDO_MPIRUN "' -np " + std::to_string(ranks) + " --oversubscribe" +
                                (geteuid() == 0 ? " --allow-run-as-root" : "") + " '" VARDO_COMPANION "' " + arguments);
}

// vardo on four processes of two machines named in a host file, each
// machine reached through a remote shell that starts its processes on this
// one; the processes talk TCP alone, as processes of two machines do.
Outcome OnTwoMachines(const test::TempDirectory& dir, const std::string& arguments)
{
    WriteText(dir.path / "hosts", "machine-a slots=2\nmachine-b slots=2\n");
    // ssh's stand-in: its options and the machine's name passed over.
    WriteText(dir.path / "remote-shell",
              "#!/bin/sh\nwhile [ $# -gt 0 ]; do case \"$1\" in -*) shift;; *) break;; esac; done\nshift\nexec sh -c \"$*\"\n");
    fs::permissions(dir.path / "remote-shell", fs::perms::owner_all);
    return test::RunIn(dir, "'" VARDO_MPIRUN "' -np 4 --hostfile hosts --display-map --mca plm_rsh_agent '" +
                                dir.File("remote-shell") +
                                "' --mca btl self,tcp --mca btl_tcp_if_include lo --mca oob_tcp_if_include lo" +
                                (geteuid() == 0 ? " --allow-run-as-root" : "") + " '" VARDO_COMPANION "' " + arguments);
}

// A MUMPS run's results (mumps.json) against CHOLMOD's in every table of
// every case, within limit of the table's largest value.
void AgreesWith(const test::TempDirectory& dir, const Json& theirs, const Outcome& run, double limit, const std::string& on)
{
    ASSERT_EQ(run.code, 0) << on << ":\n" << run.err;
    EXPECT_TRUE(test::InEquilibrium(run.err)) << on;
    EXPECT_EQ(Count(run.err, "Load case 1\n"), 1u) << "told by the first process alone:\n" << run.err;
    const Json mine = Json::parse(FileText(dir.path / "mumps.json"));
    ASSERT_EQ(mine["results"].size(), theirs["results"].size());
    for (size_t c = 0; c < theirs["results"].size(); ++c)
        for (const char* table : {"displacements", "endForces", "reactions"})
            EXPECT_LT(Disagreement(mine["results"][c][table], theirs["results"][c][table]), limit)
                << on << ", case " << c + 1 << " " << table;
    fs::remove(dir.path / "mumps.json");
}

Json SparseResults(const test::TempDirectory& dir, const std::string& model)
{
    const auto sparse = test::Vardo(dir, "analyse " + model + " --solver sparse -o sparse.json");
    EXPECT_EQ(sparse.code, 0) << sparse.err;
    return Json::parse(FileText(dir.path / "sparse.json"));
}

// MUMPS on 1, 2 and 4 processes against CHOLMOD.
void AgreesWithTheSparseSolver(const test::TempDirectory& dir, const std::string& model, double limit)
{
    const Json theirs = SparseResults(dir, model);
    for (const int ranks : RankCounts)
        AgreesWith(dir, theirs, OnRanks(dir, ranks, "analyse " + model + " --solver mumps -o mumps.json"), limit,
                   std::to_string(ranks) + " processes");
}

// The pin models' CHOLMOD solutions stand only so close to the long double
// one: MUMPS is held to that, never to worse than 1e-8.
double LimitFor(const std::string& program, const std::string& modelText)
{
    if (program != "pin3d" && program != "pin2d") return 1e-10;
    test::TempDirectory dir;
    WriteText(dir.path / "model.json", modelText);
    EXPECT_EQ(test::Vardo(dir, "analyse model.json --solver sparse -o sparse.json").code, 0);
    const Json sparse = Json::parse(FileText(dir.path / "sparse.json"));
    const auto reference = test::ReferenceDisplacements(modelText);
    double distance = 0.0;
    for (size_t c = 0; c < sparse["results"].size(); ++c)
        distance = std::max(distance, FromReference(sparse["results"][c]["displacements"], reference[c]));
    EXPECT_LE(distance, 1e-8);
    return std::clamp(distance, 1e-10, 1e-8);
}

class MumpsExamples : public ::testing::TestWithParam<test::Example> {};

TEST_P(MumpsExamples, AgreeWithTheSparseSolverOnEveryProcessCount)
{
    const test::Example& e = GetParam();
    test::TempDirectory dir;
    test::CopyExample(e, dir.path);
    const auto exported = test::Vardo(dir, std::string("export ") + e.job);
    ASSERT_EQ(exported.code, 0);
    WriteText(dir.path / "model.json", exported.out);
    AgreesWithTheSparseSolver(dir, "model.json", LimitFor(e.program, exported.out));
}

INSTANTIATE_TEST_SUITE_P(Examples, MumpsExamples, ::testing::ValuesIn(test::Examples), test::CaseName());

TEST(MumpsModels, AGeneratedSpaceFrameAgreesWithTheSparseSolverOnEveryProcessCount)
{
    test::TempDirectory dir;
    // 1070 members and 10 cases, the members' loads spread over every process.
    const auto generated = test::Vardo(dir, "generate spaceframe --storeys 10 --bays 6 --cases 10");
    ASSERT_EQ(generated.code, 0);
    WriteText(dir.path / "frame.json", generated.out);
    AgreesWithTheSparseSolver(dir, "frame.json", 1e-10);
}

TEST(MumpsModels, TwoMachinesOfAHostFileAgreeWithTheSparseSolver)
{
    test::TempDirectory dir;
    const auto generated = test::Vardo(dir, "generate spaceframe --storeys 6 --bays 4 --cases 4");
    ASSERT_EQ(generated.code, 0);
    WriteText(dir.path / "frame.json", generated.out);
    const Json theirs = SparseResults(dir, "frame.json");
    const Outcome run = OnTwoMachines(dir, "analyse frame.json --solver mumps -o mumps.json");
    for (const char* machine : {"Data for node: machine-a", "Data for node: machine-b"})
        EXPECT_NE(run.out.find(machine), std::string::npos) << "two processes on each machine:\n" << run.out;
    AgreesWith(dir, theirs, run, 1e-10, "two machines");
}

TEST(MumpsModels, AMechanismFailsWithTheProgramsMessageOnEveryProcessCount)
{
    test::TempDirectory dir;
    WriteText(dir.path / "model.json", test::TurningBars());
    for (const int ranks : RankCounts) {
        const auto run = OnRanks(dir, ranks, "analyse model.json --solver mumps -o out.json");
        EXPECT_EQ(run.code, 3) << ranks << " processes:\n" << run.err;
        EXPECT_EQ(Count(run.err, "vardo: model.json: Pivot is zero (2036) Element   2: node "), 1u) << run.err;
        EXPECT_NE(run.err.find(": free to move; add a support or a member that holds it"), std::string::npos) << run.err;
        EXPECT_EQ(Count(run.err, "the solution failed; no results are kept"), 1u) << run.err;
        EXPECT_FALSE(fs::exists(dir.path / "out.json"));
    }
}

TEST(MumpsModels, ANegativePivotIsCountedAndTheSolutionCompletes)
{
    test::TempDirectory dir;
    WriteText(dir.path / "bars.json", test::NegativeSpringBar);
    const auto run = OnRanks(dir, 2, "analyse bars.json --solver mumps --table displacements --format csv");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_NE(run.err.find("vardo: warning: Badly conditioned matrix (2038) 1 negative pivot - going on"), std::string::npos)
        << run.err;
    EXPECT_NE(run.out.find("\n2,2,0.0,-0.00499999999999"), std::string::npos) << run.out;
}

// What stops a run before the solution stops every process alike, with the
// sparse solver's code, told once.
TEST(MumpsModels, ARefusedModelEndsEveryProcessWithItsCode)
{
    test::TempDirectory dir;
    for (const test::RefusedModel& r : test::WriteRefusedModels(dir))
        for (const int ranks : {1, 2}) {
            const auto run = OnRanks(dir, ranks, std::string("analyse ") + r.file + " --solver mumps");
            EXPECT_EQ(run.code, r.code) << r.file << " on " << ranks << ":\n" << run.err;
            EXPECT_EQ(Count(run.err, r.said), 1u) << r.file << " on " << ranks << ":\n" << run.err;
        }
    // A job is exported to a model first.
    test::CopyExample(test::Examples[2], dir.path);   // PORTAL
    const auto job = test::Vardo(dir, "analyse PORTAL --solver mumps");
    EXPECT_EQ(job.code, 1);
    EXPECT_NE(job.err.find("vardo export PORTAL"), std::string::npos) << job.err;
}

}  // namespace

#endif
