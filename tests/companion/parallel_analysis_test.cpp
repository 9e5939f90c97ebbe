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
    // The reading of JSON chose a profile; what follows must choose none.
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

}  // namespace
