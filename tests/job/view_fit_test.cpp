#include <gtest/gtest.h>

#include "job/view_fit.h"

namespace {

TEST(ViewFit, FitScaleTakesTheNarrowerSide)
{
    // EGA window, diagonal 10: the height limits.
    EXPECT_DOUBLE_EQ(FitScale(10.0, {128, 24, 630, 334, 1.3}), 0.85 * 31.0);
    // CGA window: the height limits again, much flatter.
    EXPECT_DOUBLE_EQ(FitScale(10.0, {128, 24, 630, 190, 1.8}), 0.85 * 16.6);
    // A tall window: the width limits.
    EXPECT_DOUBLE_EQ(FitScale(10.0, {0, 0, 100, 300, 1.0}), 0.85 * 10.0);
}

TEST(ViewFit, TheViewCentresOnTheNodesBoxAndSpansItsDiagonal)
{
    NodeExtent extent;
    extent.Add({0.0, 0.0, 9.0}, 2);
    extent.Add({6.0, 8.0, -9.0}, 2);   // the third co-ordinate is not one of the two
    JobHeaderRecord header;
    ASSERT_TRUE(FitHeaderView(extent, 2, {128, 24, 630, 334, 1.3}, header));
    EXPECT_DOUBLE_EQ(header.ViewCentre[0], 3.0);
    EXPECT_DOUBLE_EQ(header.ViewCentre[1], 4.0);
    EXPECT_DOUBLE_EQ(header.ModelSize, 10.0);
    EXPECT_DOUBLE_EQ(header.ViewScaleY, 0.85 * 31.0);
    EXPECT_DOUBLE_EQ(header.ViewScaleX, 1.3 * 0.85 * 31.0);
    EXPECT_DOUBLE_EQ(header.ViewDistance, 20.0);
    EXPECT_DOUBLE_EQ(header.ViewPanY, -10.0);
    EXPECT_DOUBLE_EQ(header.ViewStep, 1.0);
}

TEST(ViewFit, NodesAllAtOnePointOrNoneFitNothing)
{
    JobHeaderRecord header;
    EXPECT_FALSE(FitHeaderView(NodeExtent{}, 3, {128, 24, 630, 334, 1.3}, header));
    EXPECT_EQ(header.ModelSize, 0.0);
    NodeExtent point;
    point.Add({2.0, 2.0, 2.0}, 3);
    point.Add({2.0, 2.0, 2.0}, 3);
    EXPECT_FALSE(FitHeaderView(point, 3, {128, 24, 630, 334, 1.3}, header));
    EXPECT_EQ(header.ViewScaleX, 0.0);
}

}  // namespace
