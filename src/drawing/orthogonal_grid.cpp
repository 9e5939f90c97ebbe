// The orthogonal grid: every combination of the distinct co-ordinate texts
// of the nodes becomes a node, numbered with the axis of fewest values
// running fastest. Everything that names a node by number is renumbered to
// match, so elements, supports and node loads stay on the same points.
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "common/error_codes.h"
#include "common/number_range.h"
#include "common/pascal_text.h"
#include "common/report.h"
#include "drawing/sketch.h"
#include "drawing/view.h"
#include "job/axis_points.h"
#include "job/capacity_limits.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"

namespace {

constexpr int Axes = 3;
constexpr int GridValueLimit = 1000;

// Taken from the heap for the one command: the distinct texts of each axis
// in ascending order of their values, and the new number of every old node.
struct GridTables {
    std::array<std::array<std::string, GridValueLimit>, Axes> values;
    std::array<int, Axes> counts{};
    std::array<int, Axes> order{};   // fast, middle, slow
    std::array<int16_t, PointLimit + 1> renumber{};
};

int ValueIndex(const GridTables& t, int axis, const std::string& text)
{
    const auto& list = t.values[static_cast<size_t>(axis)];
    const auto last = list.begin() + t.counts[static_cast<size_t>(axis)];
    const auto found = std::find(list.begin(), last, text);
    return found == last ? -1 : static_cast<int>(found - list.begin());
}

double TextValue(const std::string& text)
{
    double value = 0.0;
    ValReal(text, value);
    return value;
}

// Every node's texts into the lists; false (reported) when an axis has more
// distinct values than the tables hold.
bool CollectGridValues(GridTables& t)
{
    TableRecord row;
    for (const int16_t node : Numbers(1, JobHeader.NodeCount)) {
        ReadTableRecord(CoordinateTable, node, row);
        for (int axis = 0; axis < Axes; ++axis) {
            const std::string text = CellText(row, axis + 1);
            if (ValueIndex(t, axis, text) >= 0) continue;
            int& count = t.counts[static_cast<size_t>(axis)];
            if (count == GridValueLimit) {
                ReportError(DataError, "Max Grid Values = " + std::to_string(GridValueLimit));
                return false;
            }
            t.values[static_cast<size_t>(axis)][static_cast<size_t>(count++)] = text;
        }
    }
    // Texts of equal value keep the order they were met in.
    for (int axis = 0; axis < Axes; ++axis) {
        auto& list = t.values[static_cast<size_t>(axis)];
        std::stable_sort(list.begin(), list.begin() + t.counts[static_cast<size_t>(axis)],
                         [](const std::string& a, const std::string& b) { return TextValue(a) < TextValue(b); });
    }
    return true;
}

void OrderGridAxes(GridTables& t)
{
    for (int axis = 0; axis < Axes; ++axis) t.order[static_cast<size_t>(axis)] = axis;
    std::stable_sort(t.order.begin(), t.order.end(), [&t](int a, int b) {
        return t.counts[static_cast<size_t>(a)] < t.counts[static_cast<size_t>(b)];
    });
}

// Grid number 1.. of the value indices (0-based) of each axis.
int GridNumber(const GridTables& t, const std::array<int, Axes>& index)
{
    const size_t fast = static_cast<size_t>(t.order[0]), middle = static_cast<size_t>(t.order[1]),
                 slow = static_cast<size_t>(t.order[2]);
    return (index[slow] * t.counts[middle] + index[middle]) * t.counts[fast] + index[fast] + 1;
}

// Nodes of equal texts all get the one grid node of those texts.
void NumberOldNodes(GridTables& t)
{
    TableRecord row;
    for (const int16_t node : Numbers(1, JobHeader.NodeCount)) {
        ReadTableRecord(CoordinateTable, node, row);
        std::array<int, Axes> index{};
        for (int axis = 0; axis < Axes; ++axis)
            index[static_cast<size_t>(axis)] = ValueIndex(t, axis, CellText(row, axis + 1));
        t.renumber[static_cast<size_t>(node)] = static_cast<int16_t>(GridNumber(t, index));
    }
}

// The node numbers in the given cells of rows 1..count of the open file of
// kind; a number that names no old node stays as it is.
void RenumberRows(const GridTables& t, int kind, int16_t count, int firstCell, int lastCell)
{
    TableRecord row;
    for (const int16_t r : Numbers(1, count)) {
        ReadTableRecord(kind, r, row);
        for (int cell = firstCell; cell <= lastCell; ++cell) {
            int16_t node = 0;
            if (TryCellInteger(row, cell, node) && node >= 1 && node <= JobHeader.NodeCount)
                SetCellText(row, cell, std::to_string(t.renumber[static_cast<size_t>(node)]));
        }
        WriteTableRecord(kind, r, row);
    }
}

void RenumberReferences(const GridTables& t)
{
    RenumberRows(t, ElementTable, JobHeader.ElementCount, 1, 2);
    RenumberRows(t, SupportTable, JobHeader.SupportCount, 1, 1);
    for (const int16_t loadCase : Numbers(2, std::min<int16_t>(JobHeader.LoadCaseCount, LoadCaseLimit))) {
        const int16_t rows = JobHeader.NodeLoadCount[static_cast<size_t>(loadCase)];
        if (rows < 1) continue;
        OpenTableFile(NodeLoadTable, TableFileName(NodeLoadTable, loadCase));
        RenumberRows(t, NodeLoadTable, rows, 1, 1);
        CloseTableFile(NodeLoadTable);
    }
}

void WriteGridNodes(const GridTables& t)
{
    TableRecord row;
    std::array<int, Axes> index{};
    const size_t fast = static_cast<size_t>(t.order[0]), middle = static_cast<size_t>(t.order[1]),
                 slow = static_cast<size_t>(t.order[2]);
    for (index[slow] = 0; index[slow] < t.counts[slow]; ++index[slow])
        for (index[middle] = 0; index[middle] < t.counts[middle]; ++index[middle])
            for (index[fast] = 0; index[fast] < t.counts[fast]; ++index[fast]) {
                for (size_t axis = 0; axis < Axes; ++axis)
                    SetCellText(row, static_cast<int>(axis + 1), t.values[axis][static_cast<size_t>(index[axis])]);
                WriteTableRecord(CoordinateTable, GridNumber(t, index), row);
            }
}

}  // namespace

void OrthogonalGrid()
{
    if (JobHeader.NodeCount < 1) return;
    // The renumbering table has room for the nodes a job can hold.
    if (JobHeader.NodeCount > NodeLimit()) {
        ReportError(DataError, "Max Nodes = " + std::to_string(NodeLimit()));
        return;
    }
    auto tables = std::make_unique<GridTables>();
    GridTables& t = *tables;
    if (!CollectGridValues(t)) return;
    OrderGridAxes(t);
    const int64_t gridNodes = static_cast<int64_t>(t.counts[0]) * t.counts[1] * t.counts[2];
    if (gridNodes > NodeLimit()) {
        ReportError(DataError, "Max Nodes = " + std::to_string(NodeLimit()));
        return;
    }
    NumberOldNodes(t);
    RenumberReferences(t);
    WriteGridNodes(t);
    JobHeader.NodeCount = static_cast<int16_t>(gridNodes);
    JobHeader.InputUnchanged = 0;
    JobHeader.ResultsValid = 0;
    KeepJobHeader();
    WriteAxisPoints();
    ProjectNodes();
}
