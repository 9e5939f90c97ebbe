// Deleting an element by pointing at its line. Later elements move down one
// record each, so the element file stays gap-free and ends after the count.
#include <cmath>
#include <cstdlib>

#include "common/number_range.h"
#include "common/report.h"
#include "devices/display.h"
#include "devices/primitives.h"
#include "drawing/sketch.h"
#include "drawing/structure_drawing.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "screen/text.h"

namespace {

constexpr double HitDistance = 4.0;
// Larger than HitDistance, so a point that matches no case below counts as a miss.
constexpr double NoHit = 100.0;

// The ends may come in either order, and a value equal to an end is outside.
bool StrictlyBetween(int value, int end1, int end2)
{
    return (end1 < value && value < end2) || (end2 < value && value < end1);
}

void RemoveElementRecord(int16_t element)
{
    const int16_t count = --JobHeader.ElementCount;
    JobHeader.InputUnchanged = 0;
    JobHeader.ResultsValid = 0;
    // The sketch draws and labels every family, whatever family it gives
    // new elements.
    const int16_t family = Drawing.FamilyFilter;
    Drawing.FamilyFilter = 0;
    ScreenPoint p1, p2;
    // The line and its number are erased while the record still holds this element; the move below
    // overwrites it. XorLine uses the DrawColour set by the caller.
    ElementEndPositions(element, p1, p2);
    XorLine(p1.x, p1.y, p2.x, p2.y);
    if (Drawing.ElementLabelsOn) ShowElementNumber(element, element, false);
    TableRecord moved;
    // Ascending order reads each record before it is overwritten. Deleting 2 of 5 leaves count 4
    // and copies 3 to 2, 4 to 3 and 5 to 4.
    for (const int16_t k : Numbers(element, count)) {
        ReadTableRecord(ElementTable, k + 1, moved);
        WriteTableRecord(ElementTable, k, moved);
        if (Drawing.ElementLabelsOn) {
            // Record k now holds the moved element, so its old number k + 1 is taken off there
            // before k is written.
            ShowElementNumber(k, static_cast<int16_t>(k + 1), false);
            ShowElementNumber(k, k, true);
        }
    }
    Drawing.FamilyFilter = family;
    pc::DosFile& file = JobFiles.Table[ElementTable];
    // Cuts off the leftover copy of the last record; a failed seek skips the truncation and its
    // code is reported.
    int16_t code = pc::FileSeek(file, count + 1);
    if (code == pc::IoOk) code = pc::FileTruncate(file);
    ReportError(code, "");
    KeepJobHeader();
}

}  // namespace

// Distance is measured along y for a sloping line, along the other axis for a level or upright
// one. For (0,0) to (100,50), the point (40,23) gives 20 - 23 = -3, a hit. Ends that coincide
// never hit.
bool PointsAtLine(ScreenPoint p1, ScreenPoint p2, int16_t a, int16_t b)
{
    const bool inX = StrictlyBetween(a, p1.x, p2.x);
    const bool inY = StrictlyBetween(b, p1.y, p2.y);
    double d = NoHit;
    if (p2.y == p1.y && inX) d = b - p1.y;
    if (p2.x == p1.x && inY) d = a - p1.x;
    if (p2.x != p1.x && p2.y != p1.y && inY)
        d = p1.y + static_cast<double>(a - p1.x) * (p2.y - p1.y) / (p2.x - p1.x) - b;
    return std::fabs(d) < HitDistance;
}

// Removes at most one element, the lowest-numbered hit. The search must stop there, because the
// removal has changed the count and the later numbers.
void DeleteElementAt(int16_t a, int16_t b)
{
    WriteText(static_cast<int16_t>(Display.LastTextRow - 3), 1, Cyan, "Delete  Elemt");
    Display.DrawColour = Cyan;
    for (const int16_t e : Numbers(1, JobHeader.ElementCount)) {
        ScreenPoint p1, p2;
        if (ElementEndPositions(e, p1, p2) && PointsAtLine(p1, p2, a, b)) {
            RemoveElementRecord(e);
            break;
        }
    }
    Display.DrawColour = Red;
}
