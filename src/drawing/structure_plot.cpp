/*
 * Sends the structure to the plotter in a fixed order: pen, scale, drawing, parking.
 */
#include "drawing/structure_plot.h"

#include "devices/display.h"
#include "devices/plotter.h"
#include "drawing/structure_drawing.h"
#include "job/job_header.h"

void PlotFrame()
{
    PlotScale(Display.ClipLeft, Display.ClipRight, Display.ClipTop, Display.ClipBottom);
    // Here y grows upwards, so ClipTop + 10 lies just above the bottom edge.
    PlotLabel(Display.ClipLeft + 10, Display.ClipTop + 10, "JOB : " + JobHeader.JobName);
    PlotLabel(Display.ClipLeft + 200, Display.ClipTop + 10, "JOB No : " + JobHeader.JobNumber);
}

void PlotStructure()
{
    PlotPenSelect();
    PlotFrame();
    DrawStructure(TargetPlotter);
    PlotPenPark();
}
