// Fitting the view to a job's co-ordinates, projecting nodes and axis points
// from the co-ordinate file, and the view keys.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "drawing/view.h"
#include "drawing/view_math.h"
#include "drawing_fixture.h"
#include "screen/text.h"

namespace {

using test::DrawingJob;

// A pin2d frame 8 wide and 3 high: centre (4, 1.5), diagonal sqrt(73).
void PlaneFrame(DrawingJob& job)
{
    job.SetNodes({{"0", "0"}, {"4", "0"}, {"8", "0"}, {"4", "3"}, {"0", "3"}});
}

TEST(ViewFit, PlaneFrameIsCentredAndScaledToTheWindow)
{
    DrawingJob job(Pin2dProfile);
    PlaneFrame(job);
    FitView();
    EXPECT_DOUBLE_EQ(JobHeader.ViewCentre[0], 4.0);
    EXPECT_DOUBLE_EQ(JobHeader.ViewCentre[1], 1.5);
    EXPECT_DOUBLE_EQ(JobHeader.ModelSize, std::sqrt(73.0));
    EXPECT_DOUBLE_EQ(JobHeader.ViewScaleY, 0.85 * 310.0 / std::sqrt(73.0));
    EXPECT_DOUBLE_EQ(JobHeader.ViewScaleX, 1.3 * JobHeader.ViewScaleY);
    EXPECT_DOUBLE_EQ(JobHeader.ViewStep, 0.1 * std::sqrt(73.0));
    EXPECT_DOUBLE_EQ(JobHeader.ViewDistance, 2.0 * std::sqrt(73.0));
    EXPECT_DOUBLE_EQ(JobHeader.ViewPanY, -std::sqrt(73.0));
    // Nodes 1, 3 and 4 on the EGA window (centre 379, 179).
    EXPECT_EQ(job.Pos(1).x, 219);
    EXPECT_EQ(job.Pos(1).y, 225);
    EXPECT_EQ(job.Pos(3).x, 539);
    EXPECT_EQ(job.Pos(4).x, 379);
    EXPECT_EQ(job.Pos(4).y, 133);
}

TEST(ViewFit, AxisPointsFollowTheLastNodeAndAreProjected)
{
    DrawingJob job(Pin2dProfile);
    PlaneFrame(job);
    FitView();
    // Records 6, 7 and 8: the origin and the two axis ends; nothing after.
    EXPECT_EQ(job.CoordinateCell(6, 1), "");
    EXPECT_EQ(job.CoordinateCell(7, 1), " 8.5E-01");
    EXPECT_EQ(job.CoordinateCell(7, 2), "");
    EXPECT_EQ(job.CoordinateCell(8, 2), " 8.5E-01");
    int32_t records = 0;
    pc::FileSize(JobFiles.Table[CoordinateTable], records);
    EXPECT_EQ(records, 9);
    // The origin is projected like a node at (0, 0); the x axis end to its right.
    EXPECT_EQ(job.Pos(6).x, job.Pos(1).x);
    EXPECT_EQ(job.Pos(6).y, job.Pos(1).y);
    EXPECT_GT(job.Pos(7).x, job.Pos(6).x);
    EXPECT_LT(job.Pos(8).y, job.Pos(6).y);
    EXPECT_EQ(job.Pos(9).x, 0);
}

TEST(ViewFit, NodesOnOneLineStillFit)
{
    DrawingJob job(Pin2dProfile);
    job.SetNodes({{"0", "0"}, {"10", "0"}});
    FitView();
    EXPECT_DOUBLE_EQ(JobHeader.ModelSize, 10.0);
    EXPECT_DOUBLE_EQ(JobHeader.ViewScaleY, 0.85 * 31.0);
    EXPECT_EQ(job.Pos(1).y, 179);
    EXPECT_EQ(job.Pos(1).x, 379 - RoundAway(5.0 * 1.3 * 0.85 * 31.0));
}

TEST(ViewFit, CoincidentNodesReport2006AndKeepTheView)
{
    for (const bool noNodes : {false, true}) {
        DrawingJob job(Pin2dProfile);
        if (!noNodes) job.SetNodes({{"2", "5"}, {"2", "5"}});
        JobHeader.ViewScaleX = 7.0;
        JobHeader.ViewScaleY = 5.0;
        JobHeader.ViewPanY = -3.0;
        JobHeader.InputUnchanged = 1;
        Drawing.NodeScreenPos[1] = ScreenPoint{11, 12};
        job.machine.Type("C");
        FitView();
        EXPECT_TRUE(job.machine.host.keys.empty()) << "the error box was not shown";
        EXPECT_EQ(JobHeader.InputUnchanged, 0);
        EXPECT_DOUBLE_EQ(JobHeader.ModelSize, 0.0);
        EXPECT_DOUBLE_EQ(JobHeader.ViewScaleX, 7.0);
        EXPECT_DOUBLE_EQ(JobHeader.ViewScaleY, 5.0);
        EXPECT_DOUBLE_EQ(JobHeader.ViewPanY, -3.0);
        EXPECT_EQ(job.Pos(1).x, 11);
        if (!noNodes) {
            EXPECT_DOUBLE_EQ(JobHeader.ViewCentre[0], 2.0);
        }
    }
}

TEST(ViewFit, GridKeepsItsZCentreAndATurnedViewStaysTurned)
{
    DrawingJob job(Grid2dProfile);
    job.SetNodes({{"0", "0"}, {"6", "0"}, {"6", "8"}});
    JobHeader.ViewCentre[2] = 1.5;
    JobHeader.ViewAngle = 0.5;
    FitView();
    EXPECT_DOUBLE_EQ(JobHeader.ViewCentre[2], 1.5);
    EXPECT_DOUBLE_EQ(JobHeader.ViewAngle, 0.5);
    EXPECT_DOUBLE_EQ(JobHeader.ModelSize, 10.0);
    const Perspective view = MakePerspective(JobHeader.ViewScaleX, JobHeader.ViewScaleY, 0.0, 20.0, -10.0, 0.5,
                                             Display.CentreX, Display.CentreY);
    const ScreenPoint expected = PerspectivePoint(view, 3.0, 4.0, -1.5);
    EXPECT_EQ(job.Pos(3).x, expected.x);
    EXPECT_EQ(job.Pos(3).y, expected.y);
}

// A pin3d box 6 x 8 x 0 fitted: diagonal 10, the centre at the window centre.
void SpaceFrame(DrawingJob& job)
{
    job.SetNodes({{"0", "0", "0"}, {"6", "0", "0"}, {"6", "8", "0"}, {"3", "4", "0"}});
    FitView();
}

TEST(ViewKeys, ShiftInPerspectiveLastsUntilTheNextProjection)
{
    DrawingJob job(Pin3dProfile);
    SpaceFrame(job);
    EXPECT_EQ(job.Pos(4).x, 379);
    EXPECT_EQ(job.Pos(4).y, 179);
    const ScreenPoint axisEnd = job.Pos(8);
    ApplyViewKey('4');
    EXPECT_EQ(job.Pos(4).x, 329);
    EXPECT_EQ(job.Pos(8).x, axisEnd.x - 50);
    ApplyViewKey('8');
    EXPECT_EQ(job.Pos(4).y, 149);
    const double scale = JobHeader.ViewScaleY;
    ApplyViewKey('7');
    EXPECT_DOUBLE_EQ(JobHeader.ViewScaleY, scale * 1.25);
    EXPECT_EQ(job.Pos(4).x, 379);
    EXPECT_EQ(job.Pos(4).y, 179);
    ApplyViewKey('9');
    EXPECT_DOUBLE_EQ(JobHeader.ViewScaleY, scale);
}

TEST(ViewKeys, PerspectiveTurnEyeAndPan)
{
    DrawingJob job(Pin3dProfile);
    SpaceFrame(job);
    const double step = JobHeader.ViewStep;
    ApplyViewKey('3');
    EXPECT_DOUBLE_EQ(JobHeader.ViewAngle, std::numbers::pi / 8);
    ApplyViewKey('1');
    ApplyViewKey('1');
    EXPECT_DOUBLE_EQ(JobHeader.ViewAngle, -std::numbers::pi / 8);
    ApplyViewKey('+');
    EXPECT_DOUBLE_EQ(JobHeader.ViewPanY, -10.0 + 3.0 * step);
    ApplyViewKey('-');
    ApplyViewKey('-');
    EXPECT_DOUBLE_EQ(JobHeader.ViewPanY, -10.0 - 3.0 * step);
    ApplyViewKey('0');
    EXPECT_DOUBLE_EQ(JobHeader.ViewPanX, step);
    ApplyViewKey('.');
    ApplyViewKey('.');
    EXPECT_DOUBLE_EQ(JobHeader.ViewPanX, -step);
    const ScreenPoint before = job.Pos(2);
    ApplyViewKey('5');
    EXPECT_EQ(job.Pos(2).x, before.x);
    ApplyViewKey('4');
    ApplyViewKey('/');
    EXPECT_EQ(job.Pos(2).x, before.x);
}

TEST(ViewKeys, PlaneShiftSurvivesReprojectionAndTurnKeysOnlyReproject)
{
    DrawingJob job(Pin2dProfile);
    PlaneFrame(job);
    FitView();
    ApplyViewKey('4');
    ApplyViewKey('8');
    EXPECT_EQ(job.Pos(4).x, 329);
    EXPECT_EQ(job.Pos(4).y, 103);
    for (const uint8_t key : {',', '1', '3', '+', '-', '0', '.'}) {
        ApplyViewKey(key);
        EXPECT_EQ(job.Pos(4).x, 329) << key;
        EXPECT_EQ(job.Pos(4).y, 103) << key;
    }
    EXPECT_DOUBLE_EQ(JobHeader.ViewAngle, 0.0);
    EXPECT_DOUBLE_EQ(JobHeader.ViewPanX, 0.0);
    ApplyViewKey('6');
    ApplyViewKey('2');
    ApplyViewKey('/');
    EXPECT_EQ(job.Pos(4).x, 379);
    EXPECT_EQ(job.Pos(4).y, 133);
}

TEST(ViewFit, JobWithoutAxisPointsProjectsWithoutAnErrorBox)
{
    DrawingJob job(Pin3dProfile);
    job.SetNodes({{"1", "0", "0"}, {"-1", "0", "0"}});
    JobHeader.ViewScaleX = 13.0;
    JobHeader.ViewScaleY = 10.0;
    JobHeader.ViewDistance = 4.0;
    ProjectNodes();   // a box would wait for a key and end the run
    EXPECT_GT(job.Pos(1).x, job.Pos(2).x);
    EXPECT_EQ(job.Pos(3).x, 379);   // the missing origin reads as the centre
}

TEST(ViewKeys, NoNodesProjectNothing)
{
    DrawingJob job(Pin3dProfile);
    Drawing.NodeScreenPos[1] = ScreenPoint{5, 5};
    ProjectNodes();
    EXPECT_EQ(job.Pos(1).x, 0);
    ApplyViewKey('4');
    EXPECT_EQ(job.Pos(1).x, 0);
}

}  // namespace
