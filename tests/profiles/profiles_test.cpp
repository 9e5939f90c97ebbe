/*
 * Checks the five structure-type profiles against numbers and headings written out by hand, so a
 * slip in a profile cannot also change the expected value. The first test finds each profile by
 * program name, compares its fields, then installs it with UseProfile and checks the shared
 * Profile, ElementDof and ElementForces. It resets that state before the next row. The second test
 * reads the profile objects directly and installs nothing.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "analysis/element_formulation.h"
#include "profiles/profiles.h"

namespace {

// Copies the list into owned strings, so that headings are compared by content and length and a
// mismatch prints both lists.
std::vector<std::string> Texts(TextList list) { return {list.begin(), list.end()}; }

struct ProfileNumbers {
    const char* name;
    const char* title;
    int16_t typeCode;
    // elementDof is no field of the profile: it is what UseProfile must derive, two nodes times
    // dofPerNode, so 2 * 6 = 12 for rigid3d.
    int dofPerNode, forcesPerEnd, elementDof;
    std::array<uint8_t, 6> columns;
    int axisPoints, coordinatesPerNode, initialForce, ratios;
    // Cells count from 1 after the row number. For rigid3d, 1 to 6 and 10 fall under E, G,
    // Density, A, Ix, Iy1 and Iz1; the cells left out are Iy2 to Iy4 and Iz2 to Iz4.
    std::vector<uint8_t> nonZeroCells;
    ElementType element;
};

TEST(Profiles, NumbersOfEveryType)
{
    const ProfileNumbers table[] = {
        {"rigid3d", "RIGID FRAMES 3D", 13, 6, 6, 12, {3, 8, 13, 7, 9, 7}, 3, 3, 5, 4, {1, 2, 3, 4, 5, 6, 10},
         ElementType::Rigid3d},
        {"grid2d", "GRID FRAMES 2D", 21, 3, 3, 6, {2, 6, 9, 4, 8, 4}, 3, 3, 3, 2, {1, 2, 3, 4, 5, 6},
         ElementType::Grid2d},
        {"rigid2d", "RIGID FRAMES 2D", 12, 3, 3, 6, {2, 6, 7, 4, 8, 4}, 2, 2, 3, 2, {1, 2, 3, 4},
         ElementType::Rigid2d},
        {"pin3d", "PIN FRAMES 3D", 3, 3, 3, 6, {3, 4, 3, 4, 9, 4}, 3, 3, 1, 0, {1, 2, 3}, ElementType::Pin3d},
        {"pin2d", "PIN FRAMES 2D", 2, 2, 2, 4, {2, 4, 3, 3, 8, 3}, 2, 2, 1, 0, {1, 2, 3}, ElementType::Pin2d},
    };
    for (const ProfileNumbers& n : table) {
        SCOPED_TRACE(n.name);
        const StructureTypeProfile* p = FindProfile(n.name);
        // p is dereferenced from here on, so a failed lookup has to end the test.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->ProgramName, n.name);
        EXPECT_EQ(p->ProfileTitle, n.title);
        EXPECT_EQ(p->TypeCode, n.typeCode);
        EXPECT_EQ(p->NodesPerElement, 2);
        EXPECT_EQ(p->DofPerNode, n.dofPerNode);
        EXPECT_EQ(p->ForcesPerEnd, n.forcesPerEnd);
        EXPECT_EQ(p->TableColumns, n.columns);
        EXPECT_EQ(p->AxisPoints, n.axisPoints);
        EXPECT_EQ(p->AxisLabels.size(), static_cast<size_t>(n.axisPoints));
        EXPECT_EQ(p->CoordinatesPerNode, n.coordinatesPerNode);
        EXPECT_EQ(p->InitialForceComponent, n.initialForce);
        EXPECT_EQ(p->StiffnessRatioCount, n.ratios);
        EXPECT_EQ(std::vector<uint8_t>(p->NonZeroPropertyCells.begin(), p->NonZeroPropertyCells.end()),
                  n.nonZeroCells);
        EXPECT_EQ(p->Element, n.element);
        // Every heading block is title, count label and one heading per shown
        // column; tables 0..2 show the row number as an extra column.
        for (size_t t = 0; t < 6; ++t)
            EXPECT_EQ(p->TableHeadingBlock[t].size(), 2u + (t <= 2 ? 1u : 0u) + p->TableColumns[t]) << t;
        EXPECT_EQ(p->DisplacementHeadings.size(), static_cast<size_t>(n.dofPerNode));
        EXPECT_EQ(p->ForceHeadings.size(), static_cast<size_t>(2 * n.forcesPerEnd));
        EXPECT_EQ(p->ReactionHeadings.size(), static_cast<size_t>(n.forcesPerEnd));

        UseProfile(*p);
        EXPECT_EQ(Profile, p);
        EXPECT_EQ(ElementDof, n.elementDof);
        // One expected number serves both globals because forcesPerEnd equals dofPerNode in every
        // row; a type where they differ needs its own column.
        EXPECT_EQ(ElementForces, n.elementDof);
        // Without this the last profile would stay installed and the null check after the loop
        // would fail.
        ResetProfileState();
    }
    EXPECT_EQ(Profile, nullptr);
    // Names match by exact case, and an unknown name gives null.
    EXPECT_EQ(FindProfile("RIGID3D"), nullptr);
    EXPECT_EQ(FindProfile("vardo"), nullptr);
}

using Strings = std::vector<std::string>;

TEST(Profiles, HeadingsAsTheProgramsShowThem)
{
    const StructureTypeProfile& r3 = Rigid3dProfile;
    // Trailing blanks belong to the headings and must match. A hex escape runs on through any hex
    // digits, so a letter from a to f straight after one would need a split literal.
    EXPECT_EQ(Texts(r3.TableHeadingBlock[3]),
              (Strings{"BOUN CONDS", "No of Nodes =", "Node    ", "\xEBx", "\xEBy", "\xEBz", "\xE9x", "\xE9y ",
                       "\xE9z"}));
    // Sixteen texts: title, count label, row number and the 13 columns of table 2.
    EXPECT_EQ(Texts(r3.TableHeadingBlock[2]),
              (Strings{"ELEM PROPS", "No of Props =", "Prop No", "E", "G", "Density", "A", "Ix", "Iy1", "Iy2", "Iy3",
                       "Iy4", "Iz1", "Iz2", "Iz3", "Iz4"}));
    EXPECT_EQ(Texts(r3.TableHeadingBlock[4]),
              (Strings{"ELEM LOADS", "No of Elem =", "Elem", "q1", "q2", "q3", "q4", "q5", "q6", "\xE1", "\xED"}));
    EXPECT_EQ(Texts(r3.ForceHeadings), (Strings{"Fx1", "Fy1", "Fz1", "Mx1", "My1", "Mz1", "Fx2", "Fy2", "Fz2", "Mx2",
                                                "My2", "Mz2"}));
    EXPECT_EQ(Texts(Grid2dProfile.TableHeadingBlock[1]),
              (Strings{"ELEM NODES", "No of Elems =", "Elem", "Node 1", "Node 2", "Prop No", "Fam No", "sr1", "sr2"}));
    // The grid's table has no z column, although its profile has three coordinates per node and
    // three axis labels.
    EXPECT_EQ(Texts(Grid2dProfile.TableHeadingBlock[0]), (Strings{"CO-ORDS", "No of Nodes =", "Node", "x", "y"}));
    EXPECT_EQ(Texts(Grid2dProfile.DisplacementHeadings), (Strings{"\xEBz", "\xE9x", "\xE9y"}));
    EXPECT_EQ(Texts(Rigid2dProfile.TableHeadingBlock[2]),
              (Strings{"ELEM PROPS", "No of Props =", "Prop No", "E", "Density ", "A", "Iy1", "Iy2", "Iy3", "Iy4"}));
    EXPECT_EQ(Texts(Rigid2dProfile.TableHeadingBlock[5]), (Strings{"NODE LOADS", "No of Nodes =", "Node", "Px", "Pz", "My"}));
    // Titles differ in spelling between profiles, as CO_ORDS here and CO-ORDS for the grid, so
    // they cannot share one constant.
    EXPECT_EQ(Texts(Pin3dProfile.TableHeadingBlock[0]), (Strings{"CO_ORDS", "No of Nodes =", "Node", "x", "y", "z"}));
    EXPECT_EQ(Texts(Pin3dProfile.TableHeadingBlock[2]), (Strings{"ELEM PROPS", "No of Props =", "Prop No ", "E", "Density", "A"}));
    EXPECT_EQ(Texts(Pin2dProfile.TableHeadingBlock[3]), (Strings{"BOUND CONDS", "No of Nodes =", "Node", "\xEBx", "\xEBz"}));
    EXPECT_EQ(Texts(Pin2dProfile.TableHeadingBlock[4]),
              (Strings{"ELEM LOADS", "No of Elem =", "Elem", "q1", "q2", "q3", "q4", "q5", "q6", "\xE1"}));
    EXPECT_EQ(Texts(Pin2dProfile.ReactionHeadings), (Strings{"Rx", "Rz"}));
    EXPECT_EQ(Texts(Pin2dProfile.AxisLabels), (Strings{"x", "z"}));
    EXPECT_EQ(Texts(Grid2dProfile.AxisLabels), (Strings{"x", "y", "z"}));
}

}  // namespace
