// Self weight goes half to each end node, straight down along global Z,
// whatever the member's direction.
#include <gtest/gtest.h>

#include "analysis/analysis_state.h"
#include "analysis/self_weight.h"
#include "element_fixture.h"
#include "profiles/profiles.h"

namespace {

class SelfWeightTest : public ::testing::Test {
protected:
    // UseProfile changes program-wide state, so the last profile of the loop must not stay
    // selected for the next test.
    void TearDown() override { ResetProfileState(); }
};

TEST_F(SelfWeightTest, HalfTheWeightDownAtEachNode) {
    // The two numbers are the 1-based places of the global Z force at each end; they differ
    // because each type orders its own components.
    struct Case { const StructureTypeProfile* profile; int node1Dz, node2Dz; };
    const Case cases[] = {
        {&Rigid3dProfile, 3, 9}, {&Grid2dProfile, 1, 4}, {&Rigid2dProfile, 2, 5},
        {&Pin3dProfile, 3, 6},   {&Pin2dProfile, 2, 4},
    };
    for (const Case& c : cases) {
        // Must come first: CurrentFormulation() and ElementDof below follow the selected profile.
        UseProfile(*c.profile);
        test::MemberValues m;
        m.from = {1, 1, 0};
        m.to = {1 + 2.4, 1 + 3.2, 0};   // length 4, inclined in the type's plane
        m.density = 2.0;
        m.a = 3.0;
        test::SetUpMember(CurrentFormulation(), m);
        // Stale values show that the routine overwrites the vector instead of adding to it.
        ElementWork.EndForceVector.fill(7.0);
        SelfWeightLoads(ProgramElementWork());
        for (int i = 1; i <= ElementDof; ++i) {
            // Density 2 x area 3 x length 4 = 24, so each end takes -12.
            const double expected = (i == c.node1Dz || i == c.node2Dz) ? -12.0 : 0.0;
            EXPECT_NEAR(expected, ElementWork.EndForceVector[i], 1e-12) << c.profile->ProgramName << " component " << i;
        }
        // Places past this type's own components must be cleared too.
        for (int i = ElementDof + 1; i <= ElementDofCapacity; ++i) EXPECT_EQ(0.0, ElementWork.EndForceVector[i]);
    }
}

}  // namespace
