// The structure drawn in the drawing window from the projected node
// positions: one line per element, node and element numbers in the small
// font, the axis symbol and the family filter in the side panel. Each
// operation takes its target: the screen, or the pen plotter with y turned
// upwards.
#pragma once

#include <cstdint>
#include <string>

#include "drawing/drawing_state.h"

// Clears the drawing window and the side panel's drawing boxes (screen only),
// then draws the axis symbol, the family filter, every element and the labels
// that are switched on. Turns DeflectionMode off.
void DrawStructure(DrawTarget target);
// The drawing window and the side panel's read-out boxes, cleared with
// attribute 0; the CGA screen has no room for the axis symbol's box.
void ClearDrawingArea();
// Flags every node that is an end of some element.
void MarkUsedNodes();
void DrawElement(DrawTarget target, int16_t element);
// Draws the number when the toggle is on, erases it when it is off.
void DrawElementLabel(DrawTarget target, int16_t element);
void DrawElementLabels(DrawTarget target);
// On the screen, the label of the element in record element drawn (shown)
// or erased as number: deleting an element renumbers the ones after it.
void ShowElementNumber(int16_t element, int16_t number, bool shown);
// Reads the element and gives where its ends are drawn; false when an end is
// not a node of the job (such an element is not drawn).
bool ElementEndPositions(int16_t element, ScreenPoint& first, ScreenPoint& second);
// Draws or erases the number and the node's 3 x 3 mark, by the toggle.
void DrawNodeLabel(DrawTarget target, int16_t node);
// Every used node.
void DrawNodeLabels(DrawTarget target);
void DrawAxisTriad(DrawTarget target);
void ShowFamilyFilter(DrawTarget target);
// The sketch's current property in the side panel (screen only).
void ShowCurrentProperty();

// An element's two end nodes and its family, as the element table gives
// them.
struct ElementEnds {
    int16_t first = 0, second = 0, family = 0;
};
// False when an end is not a node of the job: such rows are skipped rather
// than drawn to a stale point.
bool ReadElementEnds(int16_t element, ElementEnds& ends);
// Whether the family filter lets elements of this family be drawn.
bool FilterAdmits(int16_t family);
// The plotter's y of a pixel row: it grows upwards from the bottom of the
// drawing window.
double PlotterY(int y);

// A number in the small font: on the screen drawn when `on`, else erased;
// on the plotter labelled at the point, y turned upwards.
void ShowLabel(DrawTarget target, bool on, int16_t x, int16_t y, const std::string& text);

// Where the node is drawn: its projected position, displaced while
// DeflectionMode is on. Nodes outside the point table give (0, 0).
ScreenPoint DrawnNodePosition(int16_t node);
