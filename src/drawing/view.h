// The view of the structure: fitted to the co-ordinates, projected into the
// point table, and turned, zoomed and shifted by the view keys. The view
// values live in the job header so every job keeps its own.
#pragma once

#include <cstdint>

// Fits the view to nodes 1..NodeCount, writes the axis points after the last
// node and projects. All nodes at one point (or none) report 2006 and clear
// InputUnchanged, leaving the scales and eye values as they were.
void FitView();
// Rebuilds NodeScreenPos from the co-ordinate file: the nodes, then the axis
// points.
void ProjectNodes();
// One view key as typed: "8" "2" "4" "6" shift, "7" "9" zoom, "1" "3" turn,
// "+" "-" raise and lower the eye, "0" "." pan, "," "/" re-project.
void ApplyViewKey(uint8_t key);

// Whether the structure type draws in perspective (3 axes) or flat (2).
bool PerspectiveView();
