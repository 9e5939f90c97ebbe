#include "check/data_check.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "analysis/analysis_state.h"
#include "analysis/element_formulation.h"
#include "analysis/element_loads.h"
#include "analysis/section.h"
#include "check/solution_order.h"
#include "common/error_codes.h"
#include "common/number_range.h"
#include "common/pascal_text.h"
#include "common/report.h"
#include "job/capacity_limits.h"
#include "job/element_data.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "profiles/profiles.h"

namespace {

std::string Number(int n) { return StrInt(n, 0); }

std::string LoadCaseText(int n) { return "Load Case > " + Number(n) + " "; }

// Reports the failure and says where it is; every failing step ends here.
bool Fail(DataCheckResult& result, int16_t code, const std::string& detail, int16_t choice, int16_t row)
{
    ReportError(code, detail);
    result.Choice = choice;
    result.Row = row;
    result.ErrorCode = code;
    return false;
}

// Whether the number conversion must read a cell of the table: every cell
// of the six tables is a number, but for the support conditions of BOUN
// CONDS, which begin with their letter, and the section command of ELEM
// PROPS, left in a cell when its list was cancelled.
enum class CellKind { Integer, Real, Text };

CellKind KindOfCell(int kind, int cell, const std::string& text)
{
    switch (kind) {
    case ElementTable: return cell <= 4 ? CellKind::Integer : CellKind::Real;
    case PropertyTable: return text.front() == '\\' ? CellKind::Text : CellKind::Real;
    case SupportTable: return cell == 1 ? CellKind::Integer : CellKind::Text;
    case ElementLoadTable:
    case NodeLoadTable: return cell == 1 ? CellKind::Integer : CellKind::Real;
    default: return CellKind::Real;
    }
}

// The column's heading, as the table editor shows it over the cell.
std::string CellHeading(int kind, int cell)
{
    const TextList headings = Profile->TableHeadingBlock[static_cast<size_t>(kind)];
    const size_t index = static_cast<size_t>((kind <= PropertyTable ? 2 : 1) + cell);
    std::string heading(index < headings.size() ? headings[index] : std::string_view{});
    while (!heading.empty() && heading.back() == ' ') heading.pop_back();
    return heading;
}

// The first non-blank cell of rows 1..rows of the open table of kind that
// the number conversion does not read whole, as "CO-ORDS Row 2 x"; empty
// when there is none. Read as 0, a "6,5" or a "6m" would have another
// structure solved without a word.
std::string UnreadableCell(int kind, int16_t rows, int16_t& row)
{
    const int cells = Profile->TableColumns[static_cast<size_t>(kind)];
    TableRecord record;
    for (const int16_t r : Numbers(1, rows)) {
        ReadTableRecord(kind, r, record);
        for (int c = 1; c <= cells; ++c) {
            if (CellReadsWhole(kind, c, CellText(record, c))) continue;
            row = r;
            return UnreadableCellPlace(kind, r, c);
        }
    }
    return std::string();
}

// Each step reads its table whole through the number conversion before its
// own tests, and sends the user to the cell it could not read.
bool CellsAreNumbers(DataCheckResult& result, int kind, int16_t rows, int16_t choice, const std::string& prefix = "")
{
    int16_t row = 0;
    const std::string where = UnreadableCell(kind, rows, row);
    return where.empty() || Fail(result, DataError, prefix + where, choice, row);
}

bool CheckElementNodes(DataCheckResult& result)
{
    if (JobHeader.NodeCount <= 0) return Fail(result, NoCoordinates, "", RepairCoordinates, 0);
    if (JobHeader.ElementCount <= 0) return Fail(result, NoElements, "", RepairElements, 0);
    // The tables of the drawing and of the element order have fixed sizes;
    // a model beyond them is refused here, before anything indexes them.
    if (JobHeader.NodeCount > NodeLimit())
        return Fail(result, NotEnoughMemory, "Node " + Number(JobHeader.NodeCount), RepairCoordinates, 0);
    if (JobHeader.ElementCount > ElementLimit)
        return Fail(result, NotEnoughMemory, "Element " + Number(JobHeader.ElementCount), RepairElements, 0);
    if (!CellsAreNumbers(result, ElementTable, JobHeader.ElementCount, RepairElements)) return false;
    for (const int16_t e : Numbers(1, JobHeader.ElementCount)) {
        ReadElement(e);
        const std::string detail = "Element " + Number(e);
        for (size_t k = 1; k <= 2; ++k) {
            const int16_t node = ElementEndNodes[k];
            if (node < 1 || node > JobHeader.NodeCount) return Fail(result, NodeOutOfRange, detail, RepairElements, e);
        }
        if (ElementEndNodes[1] == ElementEndNodes[2]) return Fail(result, DuplicateNodeNo, detail, RepairElements, e);
        if (ElementFamily < 1) return Fail(result, FamilyNoOutOfRange, detail, RepairElements, e);
        if (!RatiosAreFixityFactors(EndStiffnessRatios)) return Fail(result, DataError, detail, RepairElements, e);
    }
    OrderElements();
    return true;
}

bool CheckElementLengths(DataCheckResult& result)
{
    if (!CellsAreNumbers(result, CoordinateTable, JobHeader.NodeCount, RepairCoordinates)) return false;
    const int coordinates = std::min<int>(Profile->TableColumns[CoordinateTable], 3);
    for (const int16_t e : Numbers(1, JobHeader.ElementCount)) {
        ReadElement(e);
        LoadEndCoordinates();
        bool apart = false;
        for (size_t c = 0; c < static_cast<size_t>(coordinates); ++c)
            apart |= EndCoordinates[2][c] - EndCoordinates[1][c] != 0.0;
        if (!apart) return Fail(result, ZeroLengthElement, "Element " + Number(e), RepairElements, e);
    }
    return true;
}

bool CheckPropertyValues(DataCheckResult& result)
{
    if (JobHeader.PropertyCount <= 0) return Fail(result, NoProperties, "", RepairProperties, 0);
    if (!CellsAreNumbers(result, PropertyTable, JobHeader.PropertyCount, RepairProperties)) return false;
    for (const int16_t e : Numbers(1, JobHeader.ElementCount)) {
        ReadElement(e);
        if (ElementProperty < 1 || ElementProperty > JobHeader.PropertyCount)
            return Fail(result, PropertyNoOutOfRange, "Element " + Number(e), RepairElements, e);
    }
    TableRecord row;
    for (const int16_t p : Numbers(1, JobHeader.PropertyCount)) {
        ReadTableRecord(PropertyTable, p, row);
        for (const uint8_t cell : Profile->NonZeroPropertyCells)
            if (CellReal(row, cell) == 0.0)
                return Fail(result, ZeroPropertyValue, "Prop No " + Number(p), RepairProperties, p);
        if (!SectionStationsAreUsable(row))
            return Fail(result, ZeroPropertyValue, "Prop No " + Number(p), RepairProperties, p);
    }
    return true;
}

bool CheckBoundaryConditions(DataCheckResult& result)
{
    if (JobHeader.SupportCount <= 0) return Fail(result, NoBoundaryConditions, "", RepairSupports, 0);
    if (!CellsAreNumbers(result, SupportTable, JobHeader.SupportCount, RepairSupports)) return false;
    TableRecord row;
    for (const int16_t b : Numbers(1, JobHeader.SupportCount)) {
        ReadTableRecord(SupportTable, b, row);
        const int16_t node = CellInteger(row, 1);
        if (node < 1 || node > JobHeader.NodeCount)
            return Fail(result, BoundaryNodeOutOfRange, "Node " + Number(node), RepairSupports, b);
    }
    return true;
}

// The last case the loads can be in: the header's count, within the
// load cases the header has room for.
int16_t LastLoadCase() { return std::min<int16_t>(JobHeader.LoadCaseCount, LoadCaseLimit); }

bool CheckLoads(DataCheckResult& result)
{
    Analysis.AnalysisFailed = false;
    LoadKindShown = ElementLoadTable;
    for (const int16_t n : Numbers(2, LastLoadCase())) {
        CurrentLoadCase = n;
        const int16_t rows = JobHeader.ElementLoadCount[static_cast<size_t>(n)];
        if (rows <= 0) continue;
        OpenTableFile(ElementLoadTable, TableFileName(ElementLoadTable, n));
        const bool numbers = CellsAreNumbers(result, ElementLoadTable, rows, RepairLoadCases, LoadCaseText(n));
        CloseTableFile(ElementLoadTable);
        if (!numbers) return false;
        // Reports a loaded element that does not exist (a failure) and a
        // load longer than its element (a warning only).
        ElementLoadVector(0, n, ElementLoadMode::Check);
        if (Analysis.AnalysisFailed) {
            result.Choice = RepairLoadCases;
            result.ErrorCode = LoadedElementOutOfRange;
            return false;
        }
    }
    LoadKindShown = NodeLoadTable;
    TableRecord row;
    for (const int16_t n : Numbers(2, LastLoadCase())) {
        CurrentLoadCase = n;
        const int16_t rows = JobHeader.NodeLoadCount[static_cast<size_t>(n)];
        if (rows <= 0) continue;
        OpenTableFile(NodeLoadTable, TableFileName(NodeLoadTable, n));
        if (!CellsAreNumbers(result, NodeLoadTable, rows, RepairLoadCases, LoadCaseText(n))) {
            CloseTableFile(NodeLoadTable);
            return false;
        }
        for (const int16_t r : Numbers(1, rows)) {
            ReadTableRecord(NodeLoadTable, r, row);
            const int16_t node = CellInteger(row, 1);
            if (node >= 1 && node <= JobHeader.NodeCount) continue;
            ReportError(LoadedNodeOutOfRange, LoadCaseText(n) + "Node " + Number(node));
            CloseTableFile(NodeLoadTable);
            result.Choice = RepairLoadCases;
            result.Row = r;
            result.ErrorCode = LoadedNodeOutOfRange;
            return false;
        }
        CloseTableFile(NodeLoadTable);
    }
    return true;
}

struct Step {
    ProgressStep progress;
    bool (*run)(DataCheckResult&);
};
constexpr std::array<Step, 5> Steps{{
    {ProgressStep::CheckElementNodes, CheckElementNodes},
    {ProgressStep::CheckElementLengths, CheckElementLengths},
    {ProgressStep::CheckPropertyValues, CheckPropertyValues},
    {ProgressStep::CheckBoundaryConditions, CheckBoundaryConditions},
    {ProgressStep::CheckLoads, CheckLoads},
}};

}  // namespace

// An end stiffness ratio says how rigid the joint is, from 0 (pinned) to 1
// (fully fixed). Beyond that range the member comes out stiffer than a fixed
// one, or of negative stiffness, and a pair whose product is 4 divides the
// bending terms by zero; such an element is sent back to the table.
bool RatiosAreFixityFactors(const std::array<double, EndStiffnessRatioLimit + 1>& ratios)
{
    const int count = std::min<int>(Profile->StiffnessRatioCount, EndStiffnessRatioLimit);
    for (size_t r = 1; r <= static_cast<size_t>(count); ++r)
        if (!(ratios[r] >= 0.0 && ratios[r] <= 1.0)) return false;
    return true;
}

// A member tapers when its second moment is given at all four points, and
// the stations between them are the means of their neighbours: a value that
// changes sign along the member leaves a station of 0, which the bending
// terms and the fixed-end rotations divide by.
namespace {

bool StationsAreUsable(const TableRecord& row, int firstCell)
{
    if (firstCell == 0) return true;
    BendingPlane plane;
    SetBendingPlane(CellReal(row, firstCell), CellReal(row, firstCell + 1), CellReal(row, firstCell + 2),
                    CellReal(row, firstCell + 3), plane);
    for (const double station : plane.Stations)
        if (station == 0.0) return false;
    for (const double c : plane.Coefficients)
        if (!std::isfinite(c)) return false;
    return true;
}

}  // namespace

bool CellReadsWhole(int kind, int cell, const std::string& text, bool wideIntegers)
{
    if (text.find_first_not_of(' ') == std::string::npos) return true;
    const CellKind cellKind = KindOfCell(kind, cell, text);
    if (cellKind == CellKind::Text) return true;
    TableRecord record;
    SetCellText(record, 1, text);
    int16_t whole = 0;
    double value = 0.0;
    if (cellKind == CellKind::Real) return TryCellReal(record, 1, value);
    if (TryCellInteger(record, 1, whole)) return true;
    int32_t wide = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, wide);
    return wideIntegers && error == std::errc{} && at == end;
}

std::string UnreadableCellPlace(int kind, int row, int cell)
{
    const std::string title(Profile->TableHeadingBlock[static_cast<size_t>(kind)][0]);
    const std::string heading = CellHeading(kind, cell);
    return title + " Row " + Number(row) + (heading.empty() ? "" : " " + heading);
}

bool SectionStationsAreUsable(const TableRecord& row)
{
    const PropertyCells& cells = CurrentFormulation().Cells;
    return StationsAreUsable(row, cells.Iy1) && StationsAreUsable(row, cells.Iz1);
}

DataCheckResult CheckJobData()
{
    DataCheckResult result;
    JobHeader.InputUnchanged = 1;
    bool passed = Profile != nullptr;
    for (size_t k = 0; k < Steps.size() && passed; ++k) {
        ReportProgress(Steps[k].progress);
        passed = Steps[k].run(result);
    }
    if (!passed) JobHeader.InputUnchanged = 0;
    result.Passed = passed;
    return result;
}
