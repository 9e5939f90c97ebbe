// The sketch through the headless runner, run by run as a user works: the
// nodes typed and turned into their orthogonal grid, six elements joined
// with the mouse, four more with the keys in a run without a mouse and one
// of them deleted; then the job, opened again, holds exactly those elements
// and passes the data check.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "drawing/drawing_state.h"
#include "host/headless/headless_session.h"
#include "shell/main_program.h"
#include "profiles/profiles.h"
#include "shell/program_state.h"
#include "support/table_file_bytes.h"
#include "support/file_contents.h"
#include "support/temp_directory.h"

namespace {

using test::Bytes;
using test::TableFile;

constexpr int KeyStep = 5;   // the crosshair's step at the start of a run

class SketchSession : public ::testing::Test {
protected:
    ~SketchSession() override { ResetProgramState(); }

    headless::HeadlessResult Run(const std::string& keys, bool mouse)
    {
        ResetProgramState();
        headless::HeadlessOptions options;
        options.dir = directory_.path.string();
        options.keys = keys;
        options.mouse = mouse;
        options.clock = "1989-03-05 09:05:00";
        headless::HeadlessResult result = headless::RunHeadless(options, [] { return MainProgram(Pin2dProfile); });
        // The run's projection stays behind in the drawing state.
        for (size_t n = 1; n <= 9; ++n) nodes_[n] = Drawing.NodeScreenPos[n];
        return result;
    }

    Bytes FileBytes(const std::string& name) const { return test::FileBytes(directory_.path / name); }

    std::string Text(const std::string& name) const { return test::FileText(directory_.path / name); }

    std::string File(const std::string& name) const { return directory_.File(name); }

    // A click on each end of each element, where the last run drew the nodes.
    std::string Clicks(const std::vector<std::pair<int, int>>& elements) const
    {
        std::string keys;
        for (const auto& [first, second] : elements)
            for (const int node : {first, second})
                keys += "<Mouse " + std::to_string(nodes_[static_cast<size_t>(node)].x) + " " +
                        std::to_string(nodes_[static_cast<size_t>(node)].y) + "><LeftDown><LeftUp>";
        return keys;
    }

    // Arrow keys from the crosshair's place to the nearest place one step
    // grid from the target (within 2 pixels each way), then Enter.
    std::string KeysTo(ScreenPoint target)
    {
        std::string keys;
        const long dx = std::lround(static_cast<double>(target.x - crosshair_.x) / KeyStep);
        const long dy = std::lround(static_cast<double>(target.y - crosshair_.y) / KeyStep);
        for (long i = 0; i < std::labs(dx); ++i) keys += dx > 0 ? "<Right>" : "<Left>";
        for (long i = 0; i < std::labs(dy); ++i) keys += dy > 0 ? "<Down>" : "<Up>";
        crosshair_.x = static_cast<int16_t>(crosshair_.x + KeyStep * dx);
        crosshair_.y = static_cast<int16_t>(crosshair_.y + KeyStep * dy);
        return keys + "<Enter>";
    }

    ScreenPoint Node(int n) const { return nodes_[static_cast<size_t>(n)]; }

    test::TempDirectory directory_;

    std::array<ScreenPoint, 10> nodes_{};
    ScreenPoint crosshair_{379, 179};   // the centre of the EGA drawing window
};

const std::string OpenJob = "<Esc>FOJOB<Enter><Enter><Enter>";
const std::string Leave = "<Esc><Esc><Esc><Esc>";

TEST_F(SketchSession, GridMouseAndKeysMakeExactlyTheElementsDrawn)
{
    // Five nodes on two lines of a 3 by 3 grid; a support and a node load on
    // node 5, which becomes grid node 7.
    const std::string typing =
        "<Esc>FOJOB<Enter>Sketch<Enter>S-1<Enter>"
        "IC0<Enter>0<Enter>4<Enter>0<Enter>8<Enter>0<Enter>0<Enter>3<Enter>0<Enter>6<Enter><Esc>"
        "P2.1E8<Enter>78.5<Enter>1E-3<Enter><Esc>"
        "B1<Enter>F<Enter>F<Enter>5<Enter>F<Enter>F<Enter><Esc>"
        "LO5<Enter>1<Enter>-10<Enter><Esc>"
        "SSY<Enter><Esc>" + Leave;
    const headless::HeadlessResult grid = Run(typing, true);
    ASSERT_EQ(grid.exitCode, 0);
    ASSERT_FALSE(grid.scriptRanOut);
    EXPECT_EQ(FileBytes("JOB.G2").size(), 27U * (1 + 9 + 3));
    EXPECT_EQ(FileBytes("JOB.G5"), TableFile(3, {{"1", "F", "F"}, {"7", "F", "F"}}));
    EXPECT_EQ(FileBytes("JOB.N2"), TableFile(3, {{"7", "1", "-10"}}));

    const headless::HeadlessResult mouse =
        Run(OpenJob + "ISSN<Enter>" + Clicks({{1, 2}, {2, 3}, {4, 5}, {5, 6}, {1, 4}, {2, 5}}) + "<Esc>" + Leave, true);
    ASSERT_EQ(mouse.exitCode, 0);
    ASSERT_FALSE(mouse.scriptRanOut);

    // Without a mouse the crosshair starts at the centre and moves by keys;
    // a pick beside the middle of element 5 (1-4) deletes it.
    std::string keys = OpenJob + "ISSN<Enter>";
    for (const auto& [first, second] : std::vector<std::pair<int, int>>{{3, 6}, {4, 7}, {5, 8}, {6, 9}}) {
        keys += KeysTo(Node(first));
        keys += KeysTo(Node(second));
    }
    keys += KeysTo(ScreenPoint{Node(1).x, static_cast<int16_t>((Node(1).y + Node(4).y) / 2)});
    keys += "{shot " + File("keys.png") + "}<Esc>" + Leave;
    const headless::HeadlessResult byKeys = Run(keys, false);
    ASSERT_EQ(byKeys.exitCode, 0);
    ASSERT_FALSE(byKeys.scriptRanOut);

    const headless::HeadlessResult check =
        Run(OpenJob + "ID{screen " + File("check.txt") + "}<Enter>" + Leave, true);
    ASSERT_EQ(check.exitCode, 0);
    EXPECT_NE(Text("check.txt").find("Data checked without errors"), std::string::npos);

    EXPECT_EQ(FileBytes("JOB.G3"), TableFile(4, {{"1", "2", "1", "1"},
                                                 {"2", "3", "1", "1"},
                                                 {"4", "5", "1", "1"},
                                                 {"5", "6", "1", "1"},
                                                 {"2", "5", "1", "1"},
                                                 {"3", "6", "1", "1"},
                                                 {"4", "7", "1", "1"},
                                                 {"5", "8", "1", "1"},
                                                 {"6", "9", "1", "1"}}));
    const Bytes header = FileBytes("JOB.G1");
    ASSERT_EQ(header.size(), 259U);
    EXPECT_EQ(header[112] | header[113] << 8, 9);   // NodeCount
    EXPECT_EQ(header[114] | header[115] << 8, 9);   // ElementCount
    EXPECT_EQ(header[236], 1);                      // InputUnchanged: the check passed
    EXPECT_EQ(header[237], 0);                      // ResultsValid
}

}  // namespace
