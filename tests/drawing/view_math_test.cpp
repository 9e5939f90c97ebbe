#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "drawing/view_math.h"

namespace {

TEST(ViewMath, RoundsHalvesAwayFromZeroAndWrapsPixels)
{
    EXPECT_EQ(RoundAway(2.5), 3);
    EXPECT_EQ(RoundAway(-2.5), -3);
    EXPECT_EQ(RoundAway(-329.375), -329);
    EXPECT_EQ(RoundAway(1e300), INT32_MAX);
    EXPECT_EQ(RoundAway(-1e300), INT32_MIN);
    EXPECT_EQ(RoundAway(std::nan("")), 0);
    EXPECT_EQ(WrapPixel(40000), -25536);
    EXPECT_EQ(WrapPixel(-1), -1);
}

// The fitted EGA view of a model with diagonal 10: s = 26.35.
Perspective FittedEgaView(double angle)
{
    const double s = 0.85 * 31.0;
    return MakePerspective(1.3 * s, s, 0.0, 20.0, -10.0, angle, 379, 179);
}

TEST(ViewMath, PerspectivePutsTheCentreOnTheWindowCentre)
{
    const Perspective view = FittedEgaView(0.0);
    EXPECT_EQ(view.y0, 179 - 329);
    const ScreenPoint p = PerspectivePoint(view, 0.0, 0.0, 0.0);
    EXPECT_EQ(p.x, 379);
    EXPECT_EQ(p.y, 179);
}

TEST(ViewMath, PerspectiveDrawsNearerPointsLargerAndLower)
{
    const Perspective view = FittedEgaView(0.0);
    // w = 1.8; x = 379 + round(3 * 85.6375 / 1.8); y = y0 - round(-10 * 65.875 / 1.8).
    const ScreenPoint near = PerspectivePoint(view, 3.0, -4.0, 0.0);
    EXPECT_EQ(near.x, 379 + 143);
    EXPECT_EQ(near.y, -150 + 366);
    const ScreenPoint far = PerspectivePoint(view, 3.0, 4.0, 0.0);
    EXPECT_LT(far.x, near.x);
    EXPECT_LT(far.y, 179);
}

TEST(ViewMath, PerspectiveTurnsAboutTheVerticalAxis)
{
    const Perspective view = FittedEgaView(std::numbers::pi / 2);
    // A point on x turned a quarter lands on the centre line, farther away.
    const ScreenPoint p = PerspectivePoint(view, 3.0, 0.0, 0.0);
    EXPECT_EQ(p.x, 379);
    EXPECT_EQ(p.y, -150 + 306);
}

TEST(ViewMath, OrthographicHasTheSecondAxisUp)
{
    const ScreenPoint p = OrthographicPoint(2.0, 1.0, 13.0, 10.0, 379, 179);
    EXPECT_EQ(p.x, 405);
    EXPECT_EQ(p.y, 169);
    const ScreenPoint q = OrthographicPoint(-0.5, -0.25, 13.0, 10.0, 379, 179);
    EXPECT_EQ(q.x, 379 - 7);   // -6.5 rounds away from zero
    EXPECT_EQ(q.y, 179 + 3);   // -(-2.5) rounds to 3
}

TEST(ViewMath, PointAtTheEyeDoesNotCrash)
{
    // dy = -2D makes the depth divisor 0; the pixel is whatever the
    // saturated arithmetic gives, but the projection goes on.
    const Perspective view = FittedEgaView(0.0);
    const ScreenPoint p = PerspectivePoint(view, 1.0, -40.0, 0.0);
    (void)p;
    const Perspective unfitted = MakePerspective(0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 379, 179);
    const ScreenPoint q = PerspectivePoint(unfitted, 0.0, 0.0, 0.0);
    EXPECT_EQ(q.x, 379);
}

}  // namespace
