// What both result pictures draw around the diagram: the cleared window,
// the side panel's symbol and filter, and the two heading rows.
#pragma once

#include <cstdint>
#include <string>

#include "drawing/drawing_state.h"

// The drawing window cleared (screen only), the axis symbol, the family
// filter and the headings.
void StartDiagram(DrawTarget target, const std::string& plotOf);

// A heading on text row `row` in cyan, centred over the drawing window and
// cut to it.
void ShowDiagramHeading(int16_t row, const std::string& text);
// Row 3: "Load Case > " and the combination; row 4: "Plot of " and what the
// picture shows. On the screen also when the picture goes to the plotter.
void ShowDiagramHeadings(const std::string& plotOf);
// The load case heading as the plotter labels it.
std::string LoadCaseHeading();
std::string PlotOfHeading(const std::string& plotOf);
