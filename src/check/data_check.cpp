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
#include "check/checked_model.h"
#include "check/solution_order.h"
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
std::string CellHeading(const StructureTypeProfile& type, int kind, int cell)
{
    const TextList headings = type.TableHeadingBlock[static_cast<size_t>(kind)];
    const size_t index = static_cast<size_t>((kind <= PropertyTable ? 2 : 1) + cell);
    std::string heading(index < headings.size() ? headings[index] : std::string_view{});
    while (!heading.empty() && heading.back() == ' ') heading.pop_back();
    return heading;
}

// The job's table files, read record by record as the check has always
// read them; a failure is kept for the input menu to open its table.
class JobFilesModel final : public CheckedModel {
public:
    explicit JobFilesModel(DataCheckResult& result) : result_(result) {}

    // The check runs only with a profile chosen.
    const StructureTypeProfile& Type() const override { return *Profile; }
    void Report(int16_t code, const std::string& detail) override { ReportError(code, detail); }

    int32_t NodeCount() const override { return JobHeader.NodeCount; }
    int32_t ElementCount() const override { return JobHeader.ElementCount; }
    int32_t PropertyCount() const override { return JobHeader.PropertyCount; }
    int32_t SupportCount() const override { return JobHeader.SupportCount; }
    // The last case the loads can be in: the header's count, within the
    // load cases the header has room for.
    int32_t LastLoadCase() const override { return std::min<int16_t>(JobHeader.LoadCaseCount, LoadCaseLimit); }
    int32_t LoadRowCount(int kind, int32_t loadCase) const override
    {
        const auto n = static_cast<size_t>(loadCase);
        return kind == ElementLoadTable ? JobHeader.ElementLoadCount[n] : JobHeader.NodeLoadCount[n];
    }
    int32_t NodeCapacity() const override { return NodeLimit(); }
    int32_t ElementCapacity() const override { return ElementLimit; }
    bool WideIntegers() const override { return false; }

    // A row is read once for all its cells.
    std::string CellText(int kind, int32_t loadCase, int32_t row, int cell) override
    {
        if (kind != cellKind_ || loadCase != cellLoadCase_) cellRecord_ = TableRecord{};
        if (kind != cellKind_ || loadCase != cellLoadCase_ || row != cellRow_)
            ReadTableRecord(kind, static_cast<int16_t>(row), cellRecord_);
        cellKind_ = kind;
        cellLoadCase_ = loadCase;
        cellRow_ = row;
        return ::CellText(cellRecord_, cell);
    }
    CheckedElement Element(int32_t e) override
    {
        ReadElement(static_cast<int16_t>(e));
        CheckedElement element;
        element.Nodes = {0, ElementEndNodes[1], ElementEndNodes[2]};
        element.Property = ElementProperty;
        element.Family = ElementFamily;
        element.Ratios = EndStiffnessRatios;
        return element;
    }
    std::array<std::array<double, 3>, 3> EndsOf(int32_t e) override
    {
        ReadElement(static_cast<int16_t>(e));
        LoadEndCoordinates();
        return EndCoordinates;
    }
    const TableRecord& PropertyRow(int32_t p) override { return Record(PropertyTable, p); }
    int32_t SupportNode(int32_t b) override { return CellInteger(Record(SupportTable, b), 1); }
    int32_t LoadedNode(int32_t, int32_t row) override { return CellInteger(Record(NodeLoadTable, row), 1); }
    bool ElementLoadsFit(int32_t loadCase) override
    {
        ElementLoadVector(0, static_cast<int16_t>(loadCase), ElementLoadMode::Check);
        return !Analysis.AnalysisFailed;
    }

    void StepBegins(ProgressStep step) override
    {
        ReportProgress(step);
        if (step == ProgressStep::CheckLoads) Analysis.AnalysisFailed = false;
    }
    void ElementNodesPassed() override { OrderElements(); }
    void LoadTableBegins(int kind) override { LoadKindShown = static_cast<int16_t>(kind); }
    void LoadCaseBegins(int32_t loadCase) override { CurrentLoadCase = static_cast<int16_t>(loadCase); }
    void LoadTableOpens(int kind, int32_t loadCase) override
    {
        OpenTableFile(kind, TableFileName(kind, static_cast<int16_t>(loadCase)));
        cellKind_ = -1;
    }
    void LoadTableCloses(int kind) override { CloseTableFile(kind); }
    void Failed(int16_t code, int16_t choice, int32_t row) override
    {
        result_.Choice = choice;
        result_.Row = static_cast<int16_t>(row);
        result_.ErrorCode = code;
    }

private:
    const TableRecord& Record(int kind, int32_t row)
    {
        ReadTableRecord(kind, static_cast<int16_t>(row), records_[static_cast<size_t>(kind)]);
        return records_[static_cast<size_t>(kind)];
    }

    DataCheckResult& result_;
    TableRecord cellRecord_;
    int cellKind_ = -1;
    int32_t cellLoadCase_ = 0, cellRow_ = 0;
    std::array<TableRecord, NodeLoadTable + 1> records_;   // by kind
};

}  // namespace

// An end stiffness ratio says how rigid the joint is, from 0 (pinned) to 1
// (fully fixed). Beyond that range the member comes out stiffer than a fixed
// one, or of negative stiffness, and a pair whose product is 4 divides the
// bending terms by zero; such an element is sent back to the table.
bool RatiosAreFixityFactors(const StructureTypeProfile& type, const std::array<double, EndStiffnessRatioLimit + 1>& ratios)
{
    const int count = std::min<int>(type.StiffnessRatioCount, EndStiffnessRatioLimit);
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
    // What a cell of the job files holds of the text.
    const std::string_view held = std::string_view(text).substr(0, CellTextLimit);
    int16_t whole = 0;
    double value = 0.0;
    if (cellKind == CellKind::Real) return ValReal(held, value) == 0;
    if (ValInteger(held, whole) == 0) return true;
    int32_t wide = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, wide);
    return wideIntegers && error == std::errc{} && at == end;
}

std::string UnreadableCellPlace(const StructureTypeProfile& type, int kind, int row, int cell)
{
    const std::string title(type.TableHeadingBlock[static_cast<size_t>(kind)][0]);
    const std::string heading = CellHeading(type, kind, cell);
    return title + " Row " + Number(row) + (heading.empty() ? "" : " " + heading);
}

bool SectionStationsAreUsable(const StructureTypeProfile& type, const TableRecord& row)
{
    const PropertyCells& cells = FormulationOf(type.Element).Cells;
    return StationsAreUsable(row, cells.Iy1) && StationsAreUsable(row, cells.Iz1);
}

DataCheckResult CheckJobData()
{
    DataCheckResult result;
    JobHeader.InputUnchanged = 1;
    JobFilesModel model(result);
    const bool passed = Profile != nullptr && RunDataChecks(model);
    if (!passed) JobHeader.InputUnchanged = 0;
    result.Passed = passed;
    return result;
}
