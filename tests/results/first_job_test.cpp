// The README walks a new user through a first job, key by key, and quotes
// what the results show; docs/first-job.keys holds those keys. Typed into
// the program, they must make the job and give those numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/real6.h"
#include "host/headless/headless_session.h"
#include "profiles/profiles.h"
#include "shell/main_program.h"
#include "shell/program_state.h"
#include "support/file_contents.h"
#include "support/temp_directory.h"

namespace {

// Value q (from 1) of record r of a plane frame's results file: three
// reals a record.
double ResultValue(const std::string& bytes, size_t r, size_t q)
{
    Real6 real{};
    const size_t at = (r * 3 + q - 1) * Real6Size;
    if (at + Real6Size > bytes.size()) ADD_FAILURE() << "record " << r << " is past the end of the file";
    else for (size_t i = 0; i < Real6Size; ++i) real[i] = static_cast<uint8_t>(bytes[at + i]);
    return Real6ToDouble(real);
}

TEST(FirstJob, TheReadmeKeysMakeTheBeamAndGiveTheNumbersItQuotes)
{
    test::TempDirectory dir;
    ResetProgramState();
    headless::HeadlessOptions options;
    options.dir = dir.path.string();
    options.keys = test::FileText(VARDO_SOURCE_DIR "/docs/first-job.keys");
    options.clock = "1989-03-05 09:05:00";
    const auto run = headless::RunHeadless(options, [] { return MainProgram(Rigid2dProfile); });
    ResetProgramState();
    ASSERT_FALSE(options.keys.empty());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_FALSE(run.scriptRanOut);

    // Three nodes, two elements, two supports and two load cases: node j,
    // case L at record 2(j - 1) + L - 1; element m end 1 at 6 + 4(m - 1) +
    // 2(L - 1); support row j at 14 + 2(j - 1) + L - 1.
    const std::string results = test::FileText(dir.File("BEAM6.R1"));
    EXPECT_NEAR(ResultValue(results, 3, 2), -0.0080357, 1e-6);   // mid-span dz, 5qL^4/384EI
    EXPECT_NEAR(ResultValue(results, 1, 3), -0.0042857, 1e-6);   // end rotation at node 1, qL^3/24EI
    EXPECT_NEAR(ResultValue(results, 12, 3), -45.0, 1e-6);       // My1 of element 2, qL^2/8
    EXPECT_NEAR(ResultValue(results, 15, 2), 30.0, 1e-6);        // Rz at node 1
    EXPECT_NEAR(ResultValue(results, 17, 2), 30.0, 1e-6);        // Rz at node 3
}

}  // namespace
