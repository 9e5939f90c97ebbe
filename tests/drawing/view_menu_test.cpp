// The view menu of the sketch and the result pictures: view keys, the label
// toggles and the family filter prompt.
#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "drawing/structure_drawing.h"
#include "drawing/view.h"
#include "drawing/view_menu.h"
#include "drawing_fixture.h"
#include "screen/menu_keys.h"
#include "screen/text.h"
#include "shell/screen_cells.h"
#include "support/video_memory.h"

namespace {

constexpr std::array<std::string_view, 6> PictureItems{NodeLabelItem,  ElementLabelItem, FamilyItem,
                                                       "<V>als label", "<C>hange    ",   "<O>utput    "};

class ViewMenuTest : public ::testing::Test {
protected:
    ViewMenuTest() : job_(Pin2dProfile)
    {
        job_.SetNodes({{"0", "0"}, {"10", "0"}});
        job_.SetElements({{"1", "2", "1", "1"}});
        FitView();
        MarkUsedNodes();
    }

    int16_t Run(const std::string& keys)
    {
        job_.machine.Type(keys);
        return ViewMenu(11, static_cast<int16_t>(PictureItems.size()), PictureItems);
    }

    test::DrawingJob job_;
};

TEST_F(ViewMenuTest, EscAndViewKeys)
{
    EXPECT_EQ(Run(test::KeyEsc), ViewMenuEsc);
    const double scale = JobHeader.ViewScaleY;
    EXPECT_EQ(Run("7"), ViewMenuViewChanged);
    EXPECT_DOUBLE_EQ(JobHeader.ViewScaleY, scale * 1.25);
    const int16_t x = job_.Pos(1).x;
    EXPECT_EQ(Run("6"), ViewMenuViewChanged);
    EXPECT_EQ(job_.Pos(1).x, x + 50);
}

TEST_F(ViewMenuTest, LabelTogglesDrawAndEraseTheNumbers)
{
    const ScreenPoint node2 = job_.Pos(2);
    EXPECT_EQ(Run("n"), 1);
    EXPECT_TRUE(Drawing.NodeLabelsOn);
    EXPECT_EQ(test::LitPixels(node2.x - 1, node2.y - 1, node2.x + 1, node2.y + 1), 9);
    EXPECT_GT(test::LitPixels(node2.x - 7, node2.y - 8, node2.x - 3, node2.y - 3), 0);
    EXPECT_EQ(Run("N"), 1);
    EXPECT_FALSE(Drawing.NodeLabelsOn);
    EXPECT_EQ(test::LitPixels(node2.x - 7, node2.y - 8, node2.x - 3, node2.y - 3), 0);

    EXPECT_EQ(Run("e"), 2);
    EXPECT_TRUE(Drawing.ElementLabelsOn);
    EXPECT_EQ(Drawing.ViewMenuChoice, 2);
    // Items the caller owns come back by number, the choice kept.
    EXPECT_EQ(Run("v"), 4);
    EXPECT_EQ(Run(test::KeyEnter), 4);
}

TEST_F(ViewMenuTest, FamilyPromptSetsTheFilter)
{
    struct Case {
        std::string answer;
        int16_t family;
    };
    for (const Case& c : {Case{"2\r", 2}, Case{"all\r", 0}, Case{"12\r", 12}, Case{"A\r", 0}, Case{"x2\r", 0}}) {
        EXPECT_EQ(Run("f" + c.answer), 3);
        EXPECT_EQ(Drawing.FamilyFilter, c.family) << c.answer;
    }
    EXPECT_EQ(Run("f12\r"), 3);
    EXPECT_EQ(test::CellsAt(Display.LastTextRow - 5, 1, 13), "Fam  No =  12");
    // ESC at the prompt keeps the filter.
    EXPECT_EQ(Run("f3" + test::KeyEsc), 3);
    EXPECT_EQ(Drawing.FamilyFilter, 12);
}

}  // namespace
