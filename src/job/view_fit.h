// Fitting a job's view to its nodes: the view centre, the model's diagonal
// and the scales, pans and step the job header keeps. Only arithmetic on the
// co-ordinates, so that the programs (in the drawing window of the screen
// they run on) and the companion (in the window the programs open with) fit
// a view alike.
#pragma once

#include <array>
#include <cstdint>

#include "job/job_header.h"

// The box around the nodes, widened one node at a time.
struct NodeExtent {
    std::array<double, 3> highest{-1.0E10, -1.0E10, -1.0E10};
    std::array<double, 3> lowest{1.0E10, 1.0E10, 1.0E10};
    bool empty = true;

    // The first components co-ordinates of xyz.
    void Add(const std::array<double, 3>& xyz, int components);
};

// The drawing window's pixel rectangle and its pixel aspect.
struct FitWindow {
    int16_t left, top, right, bottom;
    double aspect;
};

// The scale that makes the model's diagonal fill 85% of the narrower side of
// the window, horizontal pixels being aspect times vertical ones. modelSize
// must not be 0.
double FitScale(double modelSize, const FitWindow& window);

// Sets the view centre and ModelSize from the extent of its first components
// co-ordinates (size 0 without nodes) and, when the size is not 0, the
// scales, pans, distance and step. False when there was nothing to fit.
bool FitHeaderView(const NodeExtent& extent, int components, const FitWindow& window, JobHeaderRecord& header);
