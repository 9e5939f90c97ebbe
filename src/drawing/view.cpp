// Fitting and projecting the view. The co-ordinate file holds the nodes and,
// after them, the axis points, so one pass over its records projects both.
#include "drawing/view.h"

#include <algorithm>
#include <array>
#include <numbers>

#include "common/error_codes.h"
#include "common/number_range.h"
#include "common/report.h"
#include "devices/display.h"
#include "drawing/drawing_state.h"
#include "drawing/view_math.h"
#include "job/axis_points.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "job/view_fit.h"
#include "profiles/profiles.h"

namespace {

constexpr int16_t ShiftDown = 30;
constexpr int16_t ShiftRight = 50;
constexpr double ZoomIn = 1.25;
constexpr double ZoomOut = 0.8;
constexpr double TurnStep = std::numbers::pi / 8;

int AxisCount()
{
    return Profile->AxisPoints;
}

// Nodes and axis points, as far as the point table reaches.
int ProjectedPoints()
{
    return std::min(JobHeader.NodeCount + 1 + AxisCount(), MaxDrawingPoints);
}

// The co-ordinates of one record of the co-ordinate file; a field that does
// not convert reads as 0. Records past the end of the file (the axis points
// of a job whose view never fitted) read as empty without a report. The
// first failure of a pass is reported (by the read) and the rest of the pass
// goes on with empty records, so a damaged file gives one error box, not one
// per point.
struct CoordinateReader {
    bool failed = false;
    int32_t records = 0;

    CoordinateReader() { ReportError(pc::FileSize(JobFiles.Table[CoordinateTable], records), ""); }

    std::array<double, 3> Read(int32_t record)
    {
        std::array<double, 3> xyz{};
        if (failed || record >= records) return xyz;
        TableRecord row;
        if (ReadTableRecord(CoordinateTable, record, row) != 0) {
            failed = true;
            return xyz;
        }
        for (int k = 0; k < 3; ++k) xyz[static_cast<size_t>(k)] = CellReal(row, k + 1);
        return xyz;
    }
};

// Nothing is projected without nodes, so there is nothing to shift.
void ShiftPoints(int dx, int dy)
{
    if (JobHeader.NodeCount < 1) return;
    const int last = ProjectedPoints();
    for (int i = 1; i <= last; ++i) {
        ScreenPoint& p = Drawing.NodeScreenPos[static_cast<size_t>(i)];
        p.x = static_cast<int16_t>(p.x + dx);
        p.y = static_cast<int16_t>(p.y + dy);
    }
}

void Zoom(double factor)
{
    JobHeader.ViewScaleX *= factor;
    JobHeader.ViewScaleY *= factor;
}

}  // namespace

bool PerspectiveView()
{
    return AxisCount() == 3;
}

void FitView()
{
    const int components = Profile->TableColumns[CoordinateTable];
    NodeExtent extent;
    CoordinateReader reader;
    for (const int16_t node : Numbers(1, JobHeader.NodeCount)) extent.Add(reader.Read(node), components);
    const FitWindow window{Display.ClipLeft, Display.ClipTop, Display.ClipRight, Display.ClipBottom,
                           Display.PixelAspect};
    if (!FitHeaderView(extent, components, window, JobHeader)) {
        ReportError(CoordinatesOutOfRange, "");
        JobHeader.InputUnchanged = 0;
        return;
    }
    WriteAxisPoints();
    ProjectNodes();
}

void ProjectNodes()
{
    Drawing.NodeScreenPos.fill(ScreenPoint{});
    if (JobHeader.NodeCount < 1) return;
    const int last = ProjectedPoints();
    const auto& centre = JobHeader.ViewCentre;
    CoordinateReader reader;
    if (PerspectiveView()) {
        const Perspective view =
            MakePerspective(JobHeader.ViewScaleX, JobHeader.ViewScaleY, JobHeader.ViewPanX, JobHeader.ViewDistance,
                            JobHeader.ViewPanY, JobHeader.ViewAngle, Display.CentreX, Display.CentreY);
        for (int i = 1; i <= last; ++i) {
            const std::array<double, 3> xyz = reader.Read(i);
            Drawing.NodeScreenPos[static_cast<size_t>(i)] =
                PerspectivePoint(view, xyz[0] - centre[0], xyz[1] - centre[1], xyz[2] - centre[2]);
        }
    } else {
        for (int i = 1; i <= last; ++i) {
            const std::array<double, 3> xyz = reader.Read(i);
            Drawing.NodeScreenPos[static_cast<size_t>(i)] =
                OrthographicPoint(xyz[0] - centre[0], xyz[1] - centre[1], JobHeader.ViewScaleX,
                                  JobHeader.ViewScaleY, Display.CentreX, Display.CentreY);
        }
    }
}

void ApplyViewKey(uint8_t key)
{
    const bool perspective = PerspectiveView();
    int dx = 0;
    int dy = 0;
    switch (key) {
    case '8': dy = -ShiftDown; break;
    case '2': dy = ShiftDown; break;
    case '4': dx = -ShiftRight; break;
    case '6': dx = ShiftRight; break;
    case '7': Zoom(ZoomIn); ProjectNodes(); return;
    case '9': Zoom(ZoomOut); ProjectNodes(); return;
    case '1': if (perspective) JobHeader.ViewAngle -= TurnStep; ProjectNodes(); return;
    case '3': if (perspective) JobHeader.ViewAngle += TurnStep; ProjectNodes(); return;
    case '+': if (perspective) JobHeader.ViewPanY += 3.0 * JobHeader.ViewStep; ProjectNodes(); return;
    case '-': if (perspective) JobHeader.ViewPanY -= 3.0 * JobHeader.ViewStep; ProjectNodes(); return;
    case '0': if (perspective) JobHeader.ViewPanX += JobHeader.ViewStep; ProjectNodes(); return;
    case '.': if (perspective) JobHeader.ViewPanX -= JobHeader.ViewStep; ProjectNodes(); return;
    case ',':
    case '/': ProjectNodes(); return;
    default: return;
    }
    ShiftPoints(dx, dy);
    // The flat view moves its centre as well, so the shift outlasts the next
    // projection; in perspective a shift lasts only until then.
    if (!perspective) {
        if (dx != 0 && JobHeader.ViewScaleX != 0.0) JobHeader.ViewCentre[0] -= dx / JobHeader.ViewScaleX;
        if (dy != 0 && JobHeader.ViewScaleY != 0.0) JobHeader.ViewCentre[1] += dy / JobHeader.ViewScaleY;
    }
}
