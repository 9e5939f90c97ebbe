// The current element read from the job's tables: end nodes, end ratios,
// section values and stations, end co-ordinates and local axes.
#include <gtest/gtest.h>

#include "analysis/analysis_state.h"
#include "analysis/element_geometry.h"
#include "analysis/section.h"
#include "job_fixture.h"
#include "shell/screen_cells.h"

namespace {

TEST(ElementGeometryTest, Rigid3dElementFromItsRows) {
    test::JobFixture job(Rigid3dProfile);
    job.Row(CoordinateTable, 1, {"0", "0", "1"});
    job.Row(CoordinateTable, 2, {"3", "4", "1"});
    job.Row(ElementTable, 1, {"2", "1", "1", "1", "0", "", "0.5", "x"});
    job.Row(PropertyTable, 1, {"2.1E5", "8E4", "78.5", "0.01", "2E-6", "1", "2", "3", "4", "5", "6", "", "8"});
    JobHeader.NodeCount = 2;
    JobHeader.ElementCount = 1;
    JobHeader.PropertyCount = 1;
    ElementGeometry(1);
    const ElementWorkState& w = ElementWork;
    EXPECT_EQ(2, w.EndNodes[1]);
    EXPECT_EQ(1, w.EndNodes[2]);
    EXPECT_EQ(1, w.Property);
    EXPECT_DOUBLE_EQ(5.0, w.Length);
    EXPECT_DOUBLE_EQ(5.0, w.LengthXY);
    // From node 2 at (3, 4) to node 1 at the origin.
    EXPECT_DOUBLE_EQ(-0.6, w.RotationMatrix[0][0]);
    EXPECT_DOUBLE_EQ(-0.8, w.RotationMatrix[0][1]);
    EXPECT_DOUBLE_EQ(0.8, w.RotationMatrix[1][0]);
    EXPECT_DOUBLE_EQ(-0.6, w.RotationMatrix[1][1]);
    EXPECT_EQ(2.1E5, w.E);
    EXPECT_EQ(8E4, w.G);
    EXPECT_EQ(78.5, w.Density);
    EXPECT_EQ(0.01, w.A);
    EXPECT_EQ(2E-6, w.Ix);
    // sr1y 0 releases, a blank sr2y and a cell that is no number count as 1.
    EXPECT_EQ(0.0, w.PlaneY.Ratio1);
    EXPECT_EQ(1.0, w.PlaneY.Ratio2);
    EXPECT_EQ(0.5, w.PlaneZ.Ratio1);
    EXPECT_EQ(1.0, w.PlaneZ.Ratio2);
    // Iy tapered from its four values; Iz uniform because Iz3 is blank.
    EXPECT_EQ(1.5, w.PlaneY.Stations[1]);
    EXPECT_NEAR(6.1539, w.PlaneY.Coefficients[0], 5e-5);
    for (const double s : w.PlaneZ.Stations) EXPECT_EQ(5.0, s);
    EXPECT_EQ(4.0, w.PlaneZ.Coefficients[0]);
}

TEST(ElementGeometryTest, PlaneTypesReadTheirOwnCells) {
    {
        test::JobFixture job(Rigid2dProfile);
        job.Row(CoordinateTable, 1, {"0", "0"});
        job.Row(CoordinateTable, 2, {"0", "3"});   // x, z: vertical
        job.Row(ElementTable, 1, {"1", "2", "1", "0", "0.25", ""});
        job.Row(PropertyTable, 1, {"200", "77", "0.5", "9"});
        ElementGeometry(1);
        const ElementWorkState& w = ElementWork;
        EXPECT_DOUBLE_EQ(3.0, w.Length);
        EXPECT_DOUBLE_EQ(0.0, w.Cos);
        EXPECT_DOUBLE_EQ(1.0, w.Sin);
        EXPECT_EQ(200.0, w.E);
        EXPECT_EQ(77.0, w.Density);
        EXPECT_EQ(0.5, w.A);
        EXPECT_EQ(9.0, w.PlaneY.Stations[0]);
        EXPECT_EQ(0.25, w.PlaneY.Ratio1);
        EXPECT_EQ(1.0, w.PlaneY.Ratio2);
    }
    {
        test::JobFixture job(Pin2dProfile);
        job.Row(CoordinateTable, 1, {"1", "1"});
        job.Row(CoordinateTable, 2, {"4", "5"});
        job.Row(ElementTable, 1, {"1", "2", "1", "0"});
        job.Row(PropertyTable, 1, {"200", "77", "0.5"});
        ElementGeometry(1);
        EXPECT_DOUBLE_EQ(5.0, ElementWork.Length);
        EXPECT_DOUBLE_EQ(0.6, ElementWork.Cos);
        EXPECT_DOUBLE_EQ(0.8, ElementWork.Sin);
        EXPECT_EQ(77.0, ElementWork.Density);
        EXPECT_EQ(0.5, ElementWork.A);
    }
}

// A property row beyond the file shows the read error with the location
// text of the type.
TEST(ElementGeometryTest, PropertyReadErrorsCarryTheirLocation) {
    struct Case { const StructureTypeProfile* profile; const char* detail; };
    for (const Case& c : {Case{&Rigid3dProfile, "m324"}, Case{&Pin3dProfile, "569"}, Case{&Pin2dProfile, "m218"}}) {
        test::JobFixture job(*c.profile);
        job.Row(PropertyTable, 1, {"1", "1", "1"});
        EXPECT_THROW(ReadSection(4), pc::ProgramEnd);   // waiting in the box
        const std::string screen = test::ScreenDump();
        EXPECT_NE(std::string::npos, screen.find("Disk read error")) << screen;
        EXPECT_NE(std::string::npos, screen.find(std::string(" ") + c.detail + " ")) << screen;
    }
}

}  // namespace
