// What vardo analyse of a model tells on standard error besides its
// results: a solver given every processor by the user is warned of once,
// and the stages' figures stand in one column whatever their names.
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "companion/solve/large_analysis.h"
#include "host/companion/companion_host.h"
#include "support/companion_run.h"

namespace {

using test::Count;
using test::Outcome;
using test::Vardo;

TEST(AnalyseFigures, OpenBlasOnEveryProcessorIsWarnedOfOnceByEveryCommandThatFactorises)
{
    const int processors = companionhost::UsableProcessors();
    if (processors < 2) GTEST_SKIP() << "one processor: half of them is all of them";
    test::TempDirectory dir;
    const Outcome generated = Vardo(dir, "generate spaceframe --storeys 2 --bays 2 --cases 2");
    ASSERT_EQ(generated.code, 0);
    test::WriteText(dir.path / "frame.json", generated.out);
    const std::string warning = "OPENBLAS_NUM_THREADS gives the solver every processor";
    // The children take the variable from this process, which puts back
    // what it had.
    const char* before = std::getenv("OPENBLAS_NUM_THREADS");
    const bool wasSet = before != nullptr;
    const std::string kept = wasSet ? before : "";
    unsetenv("OPENBLAS_NUM_THREADS");
    const Outcome unset = Vardo(dir, "analyse frame.json --solver sparse -o unset.json");
    setenv("OPENBLAS_NUM_THREADS", std::to_string(processors).c_str(), 1);
    // Every command that factorises on the sparse solver.
    std::vector<Outcome> every;
    for (const char* command : {"analyse frame.json --solver sparse -o every.json", "modes frame.json -o modes.json",
                                "buckling frame.json --combination 1*1 -o buckling.json",
                                "analyse frame.json --second-order --combination 1*1 -o second.json"})
        every.push_back(Vardo(dir, command));
    setenv("OPENBLAS_NUM_THREADS", "1", 1);
    const Outcome one = Vardo(dir, "analyse frame.json --solver sparse -o one.json");
    if (wasSet) setenv("OPENBLAS_NUM_THREADS", kept.c_str(), 1);
    else unsetenv("OPENBLAS_NUM_THREADS");
    ASSERT_EQ(unset.code, 0) << unset.err;
    EXPECT_EQ(Count(unset.err, warning), 0u) << unset.err;
    for (const Outcome& run : every) {
        ASSERT_EQ(run.code, 0) << run.err;
        EXPECT_EQ(Count(run.err, warning), 1u) << run.err;
    }
    EXPECT_EQ(Count(one.err, warning), 0u) << one.err;
}

TEST(AnalyseFigures, TheStagesFiguresStandInOneColumnWhateverTheirNames)
{
    std::ostringstream out;
    const std::string longest = "combination 10: iteration 100", past = "a stage named past what any analysis names one";
    for (const std::string& name : {std::string("reading"), longest, past}) PrintStage({name, 1.25, int64_t{3} << 20}, out);
    const std::string figures = "     1.250 s  peak      3.0 MB";
    EXPECT_EQ(out.str(), "  reading                       " + figures + "\n" +
                         "  " + longest + " " + figures + "\n" +
                         "  " + past + "\n" +
                         "                                " + figures + "\n");
}

}  // namespace
