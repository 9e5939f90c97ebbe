// The side menu both result pictures run until ESC: the view keys and the
// label and family items of the view menu, the value labels, the force
// component, and the picture sent to the dot printer or the plotter.
#include <array>
#include <string>
#include <string_view>

#include "devices/display.h"
#include "devices/plotter.h"
#include "drawing/diagram_frame.h"
#include "drawing/picture_dump.h"
#include "drawing/result_diagrams.h"
#include "drawing/structure_plot.h"
#include "drawing/view_menu.h"
#include "screen/menu.h"
#include "screen/text.h"

namespace {

constexpr std::array<std::string_view, 6> PictureMenuItems{NodeLabelItem,  ElementLabelItem, FamilyItem,
                                                           "<V>als label", "<C>hange    ",   "<O>utput    "};
constexpr int16_t FamilyItemNumber = 3, ValueLabelItemNumber = 4, ChangeItemNumber = 5, OutputItemNumber = 6;

enum class Picture : uint8_t { Deflection, Forces };

void DrawPicture(Picture picture, DrawTarget target)
{
    if (picture == Picture::Deflection)
        DrawDeflectionPlot(target);
    else
        DrawForceDiagram(target);
}

void DrawValueLabels(Picture picture)
{
    if (picture == Picture::Deflection)
        DrawDeflectionLabels(TargetScreen);
    else
        DrawForceLabels(TargetScreen);
}

std::string PlotOf(Picture picture)
{
    return picture == Picture::Deflection ? std::string(DeflectionsTitle) : ForceComponentName();
}

void PlotPicture(Picture picture)
{
    PlotPenSelect();
    PlotFrame();
    PlotLabel(10, Display.ClipBottom - 5, LoadCaseHeading());
    PlotLabel(10, Display.ClipBottom - 15, PlotOfHeading(PlotOf(picture)));
    DrawPicture(picture, TargetPlotter);
    PlotPenPark();
}

void OutputPicture(Picture picture, int16_t row)
{
    std::string answer;
    Prompt(1, row, 1, "<D>ot printer or <P>lotter > ", answer);
    // Extended keys have letters for scan codes (Down is "P"): they choose
    // nothing, like any other key.
    if (Screen.AnswerExtended || answer.empty()) return;
    if (answer[0] == 'P' || answer[0] == 'p')
        PlotPicture(picture);
    else if (answer[0] == 'D' || answer[0] == 'd')
        PrintPictureDump();
}

void RunPictureMenu(Picture picture, int16_t top)
{
    const auto count = static_cast<int16_t>(PictureMenuItems.size());
    const auto promptRow = static_cast<int16_t>(top + count + 2);   // the row below the menu
    for (;;) {
        DrawPicture(picture, TargetScreen);
        for (;;) {
            const int16_t item = ViewMenu(top, count, PictureMenuItems);
            if (item == ViewMenuEsc) return;
            if (item == ViewMenuViewChanged || item == FamilyItemNumber) break;
            if (item == ValueLabelItemNumber) {
                Drawing.ValueLabelsOn = !Drawing.ValueLabelsOn;
                DrawValueLabels(picture);
            } else if (item == ChangeItemNumber && picture == Picture::Forces) {
                ChangeForceComponent(promptRow);
                break;
            } else if (item == OutputItemNumber) {
                OutputPicture(picture, promptRow);
            }
        }
    }
}

}  // namespace

void DeflectionPlotMenu()
{
    Drawing.DeflectionMode = true;
    RunPictureMenu(Picture::Deflection, 11);
}

void ForceDiagramMenu()
{
    Drawing.DeflectionMode = false;
    Drawing.ForceComponent = ShownForceComponent();
    RunPictureMenu(Picture::Forces, 12);
}
