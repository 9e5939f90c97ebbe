// Each command is built in full and then sent; the plotter's status is never
// read, as the serial link gives none the programs could act on.
#include "devices/plotter.h"

#include "common/pascal_text.h"
#include "devices/bios_services.h"

namespace {

const std::string Terminator{";"};
const std::string LabelEnd{"\x03"};

std::string PlotNumber(double value)
{
    return StrFixed(value, 10, 3);
}

std::string PenUpTo(double x, double y)
{
    return "PU" + PlotNumber(x) + "," + PlotNumber(y) + Terminator;
}

}  // namespace

void PlotPenSelect()
{
    SerialText("SP6" + Terminator);
}

void PlotPenPark()
{
    SerialText("SP0" + Terminator);
}

void PlotScale(double xMin, double xMax, double yMin, double yMax)
{
    SerialText("SC" + PlotNumber(xMin) + "," + PlotNumber(xMax) + "," + PlotNumber(yMin) + "," + PlotNumber(yMax) +
               Terminator);
}

void PlotLine(double x1, double y1, double x2, double y2)
{
    SerialText(PenUpTo(x1, y1) + "PD" + PlotNumber(x2) + "," + PlotNumber(y2) + Terminator);
}

void PlotCircle(double x, double y, double radius)
{
    SerialText(PenUpTo(x, y) + "CI" + PlotNumber(radius) + Terminator);
}

void PlotLabel(double x, double y, const std::string& text)
{
    SerialText(PenUpTo(x, y) + "LB" + text + LabelEnd);
}
