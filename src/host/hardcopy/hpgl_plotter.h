// What an HP-GL pen plotter draws on an A4 sheet when it is sent the
// commands the programs plot with: pen selection, user scaling, pen-up and
// pen-down moves, circles and labels.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/hardcopy/ignored_codes.h"

namespace hardcopy {

// The plotter's own units and the default scaling points of an A4 sheet.
constexpr double PlotterUnitMm = 0.025;
constexpr double P1X = 603, P1Y = 521, P2X = 10603, P2Y = 7721;
// Labels in the default character size: relative to the P1-P2 distances,
// and a cell 1.5 character widths across.
constexpr double LabelCharWidth = 0.0075 * (P2X - P1X);
constexpr double LabelCapHeight = 0.015 * (P2Y - P1Y);
constexpr double LabelAdvance = 1.5 * LabelCharWidth;

// A point in plotter units, y upwards.
struct PlotPoint {
    double x = 0, y = 0;
};

// One run of the pen down: the pen drew from each point to the next.
struct PenStroke {
    int pen = 0;
    std::vector<PlotPoint> points;
};

struct PenCircle {
    int pen = 0;
    PlotPoint centre;
    double radius = 0;   // plotter units
};

// A label: its first character stands on origin, each one LabelAdvance on.
struct PenLabel {
    int pen = 0;
    PlotPoint origin;
    std::vector<uint8_t> text;   // code page 437
};

struct PlottedSheet {
    std::vector<PenStroke> strokes;
    std::vector<PenCircle> circles;
    std::vector<PenLabel> labels;
    // Commands the plotter does not know or could not carry out; they draw
    // nothing.
    IgnoredCodes unknown;
    // Pen-down moves, circles and labels made with no pen in the holder.
    int withoutPen = 0;
    // Empty, or how the input ended in the middle of a command.
    std::string truncation;
};

PlottedSheet PlotCommands(const std::string& bytes);

}  // namespace hardcopy
