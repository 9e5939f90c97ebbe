/*
 * Prepares the surroundings of a result picture before its diagram is drawn. StartDiagram clears
 * the screen window first, since clearing later would wipe the symbol and filter. The headings are
 * text built by two functions that the plotter labels reuse.
 */
#include "drawing/diagram_frame.h"

#include "combine/combination_state.h"
#include "devices/display.h"
#include "drawing/structure_drawing.h"
#include "screen/text.h"

std::string LoadCaseHeading()
{
    return "Load Case > " + Combinations.CombinationText[1];
}

std::string PlotOfHeading(const std::string& plotOf)
{
    return "Plot of " + plotOf;
}

void ShowDiagramHeading(int16_t row, const std::string& text)
{
    // Centred over the drawing window; a long combination text would run
    // past the window's right edge, so the heading loses its end instead.
    const int lastColumn = Display.LastTextColumn;
    std::string shown = text;
    // The column formula is repeated with each shorter text until its end fits. With lastColumn
    // 80, 64 characters give 8 + 9 + 64 = 81 and lose one; 63 fit, starting at column 17.
    while (!shown.empty() &&
           (lastColumn - static_cast<int>(shown.size())) / 2 + 9 + static_cast<int>(shown.size()) > lastColumn)
        shown.pop_back();
    const auto column = static_cast<int16_t>((lastColumn - static_cast<int>(shown.size())) / 2 + 9);
    WriteText(row, column, Cyan, shown);
}

void ShowDiagramHeadings(const std::string& plotOf)
{
    ShowDiagramHeading(3, LoadCaseHeading());
    ShowDiagramHeading(4, PlotOfHeading(plotOf));
}

void StartDiagram(DrawTarget target, const std::string& plotOf)
{
    if (target == TargetScreen) ClearDrawingArea();
    DrawAxisTriad(target);
    ShowFamilyFilter(target);
    ShowDiagramHeadings(plotOf);
}
