// The sketch: the structure drawn with its own side menu, where the user
// joins the nodes of the co-ordinate table with the crosshair to define
// elements, deletes them by pointing at them, and may first replace the
// nodes by the full orthogonal grid of their co-ordinate values. Every
// element goes straight to the element file.
#pragma once

#include <cstdint>

#include "drawing/drawing_state.h"

// Nodes closer than this to the crosshair, in x and in y, are picked.
constexpr int16_t PickTolerance = 4;

// The side menu's place: its prompts open on the row below its last item.
constexpr int16_t SketchMenuTop = 12;
constexpr int16_t SketchItemCount = 5;

// The input menu's "<S>ketch": until ESC.
void SketchMenu();
// Element definition with the crosshair, until ESC or the right button.
void StructDef();
// The node whose drawn position lies within PickTolerance of (x, y) in both
// directions, the highest-numbered one when several do; 0 for none.
int16_t PickNode(int16_t x, int16_t y);
// Deletes the first element whose line passes within 4 pixels of (a, b),
// renumbering the later ones; nothing when none does.
void DeleteElementAt(int16_t a, int16_t b);
// Whether (a, b) points at the line from p1 to p2: strictly between its ends
// and less than 4 pixels off it, measured along one axis.
bool PointsAtLine(ScreenPoint p1, ScreenPoint p2, int16_t a, int16_t b);
// Replaces the nodes by every combination of their co-ordinate values and
// renumbers the elements, supports and node loads to match.
void OrthogonalGrid();
