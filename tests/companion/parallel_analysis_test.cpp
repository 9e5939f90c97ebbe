// Analyses of models in memory on several threads at once: each takes only
// its model and gives back its results and its findings, so that two at once
// give what each gives alone and leave the programs' state as it was.
#include <algorithm>
#include <cmath>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "common/error_codes.h"
#include "companion/model/job_model.h"
#include "companion/model/large_model.h"
#include "companion/model/model_generator.h"
#include "companion/results/large_results.h"
#include "companion/solve/large_analysis.h"
#include "profiles/profiles.h"
#include "shell/program_state.h"

namespace {

struct Outcome {
    bool passed = false;
    ModelFindings findings;
    LargeResults results;
};

Outcome Analysed(const JobModel& read)
{
    Outcome o;
    const LargeModel model = LargeModelOf(read);
    o.passed = CheckLargeModel(read, model, o.findings);
    if (o.passed) o.results = AnalyseLargeModel(model, o.findings);
    return o;
}

JobModel Generated(const GeneratorRequest& request)
{
    JobModel read;
    std::string refusal;
    EXPECT_TRUE(ReadModel(GenerateModel(request).dump(), read, refusal, true)) << refusal;
    return read;
}

// Every value within 1e-12 of the table's largest.
void ExpectSameTable(const std::vector<double>& got, const std::vector<double>& alone, const char* table)
{
    ASSERT_EQ(got.size(), alone.size()) << table;
    double largest = 0.0, difference = 0.0;
    for (size_t k = 0; k < got.size(); ++k) {
        largest = std::max(largest, std::abs(alone[k]));
        difference = std::max(difference, std::abs(got[k] - alone[k]));
    }
    EXPECT_LE(difference, 1e-12 * largest) << table;
}

void ExpectSame(const Outcome& got, const Outcome& alone)
{
    ASSERT_EQ(got.passed, alone.passed);
    ASSERT_EQ(got.findings.Reports.size(), alone.findings.Reports.size());
    for (size_t k = 0; k < got.findings.Reports.size(); ++k) {
        EXPECT_EQ(got.findings.Reports[k].Code, alone.findings.Reports[k].Code);
        EXPECT_EQ(got.findings.Reports[k].Detail, alone.findings.Reports[k].Detail);
    }
    ASSERT_EQ(got.results.Solved, alone.results.Solved);
    ExpectSameTable(got.results.Displacements, alone.results.Displacements, "displacements");
    ExpectSameTable(got.results.EndForces, alone.results.EndForces, "end forces");
    ExpectSameTable(got.results.Reactions, alone.results.Reactions, "reactions");
}

TEST(ParallelAnalysis, TwoModelsOnTwoThreadsGiveWhatEachGivesAlone)
{
    const JobModel frame = Generated({GeneratedKind::SpaceFrame, 6, 3, 4});
    JobModel truss = Generated({GeneratedKind::Truss, 40, 1, 3});
    // A load beyond its bar: the truss's check warns and the analysis goes
    // on, a finding the frame must not be told of.
    truss.ElementLoads[2].push_back({"1", "10", "1000", "0", "0", "0", "0", "0"});
    ResetProgramState();

    const Outcome frameAlone = Analysed(frame);
    const Outcome trussAlone = Analysed(truss);
    ASSERT_TRUE(frameAlone.results.Solved);
    ASSERT_TRUE(trussAlone.results.Solved);
    EXPECT_TRUE(frameAlone.findings.Reports.empty());
    ASSERT_EQ(trussAlone.findings.Reports.size(), 1u);
    EXPECT_EQ(trussAlone.findings.Reports[0].Code, LoadDimensionsOutOfRange);
    EXPECT_EQ(trussAlone.findings.Reports[0].Detail, "Load Case > 2 Elem 1");

    for (int round = 0; round < 3; ++round) {
        Outcome frameAtOnce, trussAtOnce;
        std::thread first([&] { frameAtOnce = Analysed(frame); });
        std::thread second([&] { trussAtOnce = Analysed(truss); });
        first.join();
        second.join();
        ExpectSame(frameAtOnce, frameAlone);
        ExpectSame(trussAtOnce, trussAlone);
    }
    // Nothing of the programs' own was put to use on the way.
    EXPECT_EQ(Profile, nullptr);
    EXPECT_EQ(ElementDof, 0);
}

// What a script does on each of its threads, from the model's JSON to the
// rows of its tables: eight models of five types read, checked, analysed
// and named at once, each giving what it gives alone. Run under the thread
// sanitizer too (the README's test command says how).
TEST(ParallelAnalysis, EightModelsReadAnalysedAndTabledAtOnce)
{
    ResetProgramState();
    const GeneratedKind kinds[] = {GeneratedKind::SpaceFrame, GeneratedKind::Grid, GeneratedKind::PlaneFrame,
                                   GeneratedKind::Tower, GeneratedKind::Truss};
    std::vector<nlohmann::json> documents;
    for (int k = 0; k < 8; ++k) documents.push_back(GenerateModel({kinds[k % 5], 2 + k % 3, 2 + k / 5, 3}));
    struct Tabled {
        Outcome outcome;
        LargeModel model;
        std::vector<std::vector<std::string>> names;
    };
    const auto tabled = [](const nlohmann::json& document) {
        Tabled t;
        JobModel read;
        std::string refusal;
        EXPECT_TRUE(ReadModel(document.dump(), read, refusal, true)) << refusal;
        t.outcome = Analysed(read);
        t.model = LargeModelOf(read);
        for (const TableRows& table : LargeResultsRows(t.model, t.outcome.results).Tables) t.names.push_back(table.ValueNames);
        return t;
    };
    std::vector<Tabled> alone, atOnce(documents.size());
    for (const nlohmann::json& document : documents) alone.push_back(tabled(document));
    std::vector<std::thread> threads;
    for (size_t k = 0; k < documents.size(); ++k) threads.emplace_back([&, k] { atOnce[k] = tabled(documents[k]); });
    for (std::thread& thread : threads) thread.join();
    for (size_t k = 0; k < documents.size(); ++k) {
        ASSERT_TRUE(alone[k].outcome.results.Solved) << k;
        ExpectSame(atOnce[k].outcome, alone[k].outcome);
        EXPECT_EQ(atOnce[k].names, alone[k].names) << k;
    }
    EXPECT_EQ(alone[0].names[0], (std::vector<std::string>{"dx", "dy", "dz", "rx", "ry", "rz"}));
    EXPECT_EQ(alone[4].names[1], (std::vector<std::string>{"Fx1", "Fz1", "Fx2", "Fz2"}));
    EXPECT_EQ(Profile, nullptr);
    EXPECT_EQ(ElementDof, 0);
}

}  // namespace
