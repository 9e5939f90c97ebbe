// What every picture of the structure shares: the projected positions of the
// nodes and axis points, which nodes belong to elements, and the drawing
// toggles that last for the whole run.
#pragma once

#include <array>
#include <cstdint>

struct ScreenPoint {
    int16_t x = 0;
    int16_t y = 0;
};

// Point tables hold the nodes and, after them, the axis points.
constexpr int MaxDrawingPoints = 3000;

enum DrawTarget : uint8_t { TargetScreen = 1, TargetPlotter = 3 };

struct DrawingState {
    // Written by ProjectNodes and the shift keys; entry 0 is never read.
    std::array<ScreenPoint, MaxDrawingPoints + 1> NodeScreenPos{};
    // Written by MarkUsedNodes: 1 when the node is an end of some element.
    std::array<uint8_t, MaxDrawingPoints + 1> UsedNodes{};
    // Written by the deflection picture: pixel offset of each node's deflected
    // position (first displacement set); read while DeflectionMode is on.
    std::array<ScreenPoint, MaxDrawingPoints + 1> DeflectionOffsets{};
    // Written by the view menu: 0 all families, else the only family drawn.
    int16_t FamilyFilter = 0;
    // Written by the view menu.
    bool NodeLabelsOn = false;
    bool ElementLabelsOn = false;
    // Written by the sketch: the property new elements get.
    int16_t CurrentProperty = 1;
    // Written by DrawStructure (off) and the deflection picture (on).
    bool DeflectionMode = false;
    // Written by ViewMenu: its highlighted item, kept from call to call.
    int16_t ViewMenuChoice = 1;
    // Written by the result pictures' "<V>als label": node deflections and
    // end forces shown as numbers, in both pictures.
    bool ValueLabelsOn = false;
    // Written by the force picture: the end-force component it shows, 1 to
    // ForcesPerEnd; 0 until the first force picture takes the profile's.
    uint8_t ForceComponent = 0;
};

// The drawing state of the run (owned by drawing/).
extern DrawingState Drawing;

