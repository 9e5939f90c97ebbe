// The structure on the pen plotter: one plotter unit per pixel of the
// drawing window, the job's name and number along the bottom edge.
#pragma once

// Pen, frame, the structure with the labels that are on, pen parked.
void PlotStructure();
// The scale that maps the drawing window onto the plotter, and the job
// title labels.
void PlotFrame();
