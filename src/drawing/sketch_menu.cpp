// The sketch's side menu: the view menu's label and family items, element
// definition, and the picture on paper.
#include <array>
#include <string>
#include <string_view>

#include "drawing/picture_dump.h"
#include "drawing/sketch.h"
#include "drawing/structure_drawing.h"
#include "drawing/structure_plot.h"
#include "drawing/view_menu.h"
#include "screen/key_codes.h"
#include "screen/menu.h"
#include "screen/text.h"

namespace {

// Positions in SketchItems counted from 1, so reordering that list means renumbering these.
enum SketchItem : int16_t { ItemFamily = 3, ItemStructDef = 4, ItemOutput = 5 };

constexpr std::array<std::string_view, SketchItemCount> SketchItems{
    NodeLabelItem, ElementLabelItem, FamilyItem, "<S>truct Def", "<O>utput",
};

void OutputPicture()
{
    std::string answer;
    Prompt(0, ViewMenuPromptRow(SketchMenuTop, SketchItemCount), 1, "<D>ot matrix printer or <P>lotter > ", answer);
    // The empty test also keeps answer[0] below within the string; a letter other than D or P ends
    // without output.
    if (Screen.LastKey == KeyEsc || answer.empty()) return;
    if (answer[0] == 'D' || answer[0] == 'd') PrintPictureDump();
    if (answer[0] == 'P' || answer[0] == 'p') PlotStructure();
}

}  // namespace

void SketchMenu()
{
    for (;;) {
        const int16_t result = ViewMenu(SketchMenuTop, SketchItemCount, SketchItems);
        if (result == ViewMenuEsc) return;
        if (result == ItemStructDef) StructDef();
        if (result == ItemOutput) OutputPicture();
        // StructDef resets the family filter to 0 and numbers every node while it runs, so the
        // picture is drawn afresh under the restored settings. Output alone asks for no redraw.
        if (result == ViewMenuViewChanged || result == ItemFamily || result == ItemStructDef)
            DrawStructure(TargetScreen);
    }
}
