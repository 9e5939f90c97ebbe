// HP-GL commands to the pen plotter on the second serial port. Co-ordinates
// are drawing-window pixels with y already turned upwards by the caller;
// every number goes out as Str(x:10:3).
#pragma once

#include <string>

void PlotPenSelect();
void PlotPenPark();
void PlotScale(double xMin, double xMax, double yMin, double yMax);
void PlotLine(double x1, double y1, double x2, double y2);
void PlotCircle(double x, double y, double radius);
// The text goes out unchanged: an ETX inside it ends the label early.
void PlotLabel(double x, double y, const std::string& text);
