#include <algorithm>
#include <string>

#include "check/checked_model.h"
#include "check/data_check.h"
#include "common/error_codes.h"
#include "common/pascal_text.h"

namespace {

std::string Number(int32_t n) { return StrInt(n, 0); }

std::string LoadCaseText(int32_t n) { return "Load Case > " + Number(n) + " "; }

// Reports the failure and says where it is; every failing check ends here.
bool Fail(CheckedModel& model, int16_t code, const std::string& detail, int16_t choice, int32_t row)
{
    model.Report(code, detail);
    model.Failed(code, choice, row);
    return false;
}

// Each check reads its table whole through the number conversion before its
// own tests, and sends the user to the first cell it could not read: read
// as 0, a "6,5" or a "6m" would have another structure solved without a word.
bool CellsAreNumbers(CheckedModel& model, int kind, int32_t loadCase, int32_t rows, int16_t choice,
                     const std::string& prefix = "")
{
    const CheckedModel::CellPlace unread = model.FirstUnreadableCell(kind, loadCase, rows);
    if (unread.Row == 0) return true;
    return Fail(model, DataError, prefix + UnreadableCellPlace(model.Type(), kind, unread.Row, unread.Cell), choice, unread.Row);
}

// A table no model does without: rows there must be, their cells read whole.
bool RowsAreNumbers(CheckedModel& model, int kind, int32_t rows, int16_t noRows, int16_t choice)
{
    if (rows <= 0) return Fail(model, noRows, "", choice, 0);
    return CellsAreNumbers(model, kind, 0, rows, choice);
}

bool CheckElementNodes(CheckedModel& model)
{
    const int32_t nodes = model.NodeCount();
    const int32_t elements = model.ElementCount();
    if (nodes <= 0) return Fail(model, NoCoordinates, "", RepairCoordinates, 0);
    if (elements <= 0) return Fail(model, NoElements, "", RepairElements, 0);
    // The tables of the drawing and of the element order have fixed sizes;
    // a model beyond them is refused here, before anything indexes them.
    if (nodes > model.NodeCapacity()) return Fail(model, NotEnoughMemory, "Node " + Number(nodes), RepairCoordinates, 0);
    if (elements > model.ElementCapacity())
        return Fail(model, NotEnoughMemory, "Element " + Number(elements), RepairElements, 0);
    if (!CellsAreNumbers(model, ElementTable, 0, elements, RepairElements)) return false;
    for (int32_t e = 1; e <= elements; ++e) {
        const CheckedElement element = model.Element(e);
        const std::string detail = "Element " + Number(e);
        for (size_t k = 1; k <= 2; ++k) {
            const int32_t node = element.Nodes[k];
            if (node < 1 || node > nodes) return Fail(model, NodeOutOfRange, detail, RepairElements, e);
        }
        if (element.Nodes[1] == element.Nodes[2]) return Fail(model, DuplicateNodeNo, detail, RepairElements, e);
        if (element.Family < 1) return Fail(model, FamilyNoOutOfRange, detail, RepairElements, e);
        if (!RatiosAreFixityFactors(model.Type(), element.Ratios)) return Fail(model, DataError, detail, RepairElements, e);
    }
    model.ElementNodesPassed();
    return true;
}

bool CheckElementLengths(CheckedModel& model)
{
    if (!CellsAreNumbers(model, CoordinateTable, 0, model.NodeCount(), RepairCoordinates)) return false;
    const int coordinates = std::min<int>(model.Type().TableColumns[CoordinateTable], 3);
    for (int32_t e = 1; e <= model.ElementCount(); ++e) {
        const auto ends = model.EndsOf(e);
        bool apart = false;
        for (size_t c = 0; c < static_cast<size_t>(coordinates); ++c) apart |= ends[2][c] - ends[1][c] != 0.0;
        if (!apart) return Fail(model, ZeroLengthElement, "Element " + Number(e), RepairElements, e);
    }
    return true;
}

bool CheckPropertyValues(CheckedModel& model)
{
    const int32_t properties = model.PropertyCount();
    if (!RowsAreNumbers(model, PropertyTable, properties, NoProperties, RepairProperties)) return false;
    for (int32_t e = 1; e <= model.ElementCount(); ++e) {
        const int32_t property = model.Element(e).Property;
        if (property < 1 || property > properties)
            return Fail(model, PropertyNoOutOfRange, "Element " + Number(e), RepairElements, e);
    }
    for (int32_t p = 1; p <= properties; ++p) {
        const TableRecord& row = model.PropertyRow(p);
        bool usable = SectionStationsAreUsable(model.Type(), row);
        for (const uint8_t cell : model.Type().NonZeroPropertyCells) usable &= CellReal(row, cell) != 0.0;
        if (!usable) return Fail(model, ZeroPropertyValue, "Prop No " + Number(p), RepairProperties, p);
    }
    return true;
}

bool CheckBoundaryConditions(CheckedModel& model)
{
    const int32_t supports = model.SupportCount();
    if (!RowsAreNumbers(model, SupportTable, supports, NoBoundaryConditions, RepairSupports)) return false;
    for (int32_t b = 1; b <= supports; ++b) {
        const int32_t node = model.SupportNode(b);
        if (node < 1 || node > model.NodeCount())
            return Fail(model, BoundaryNodeOutOfRange, "Node " + Number(node), RepairSupports, b);
    }
    return true;
}

// Goes through the load cases' tables of kind, stopping at the first that
// fails: a table with rows is open while its cells and then whileOpen look
// at it, and afterwards afterClose looks at the case.
template <typename WhileOpen, typename AfterClose>
bool LoadTablesPass(CheckedModel& model, int kind, WhileOpen whileOpen, AfterClose afterClose)
{
    model.LoadTableBegins(kind);
    for (int32_t n = 2; n <= model.LastLoadCase(); ++n) {
        model.LoadCaseBegins(n);
        const int32_t rows = model.LoadRowCount(kind, n);
        if (rows <= 0) continue;
        model.LoadTableOpens(kind, n);
        const bool passed = CellsAreNumbers(model, kind, n, rows, RepairLoadCases, LoadCaseText(n)) && whileOpen(n, rows);
        model.LoadTableCloses(kind);
        if (!passed || !afterClose(n)) return false;
    }
    return true;
}

bool CheckLoads(CheckedModel& model)
{
    const auto nothing = [](auto...) { return true; };
    // Reports a loaded element that does not exist (a failure) and a load
    // longer than its element (a warning only).
    const auto elementsFit = [&model](int32_t n) {
        if (model.ElementLoadsFit(n)) return true;
        model.Failed(LoadedElementOutOfRange, RepairLoadCases, 0);
        return false;
    };
    const auto nodesExist = [&model](int32_t n, int32_t rows) {
        for (int32_t r = 1; r <= rows; ++r) {
            const int32_t node = model.LoadedNode(n, r);
            if (node < 1 || node > model.NodeCount())
                return Fail(model, LoadedNodeOutOfRange, LoadCaseText(n) + "Node " + Number(node), RepairLoadCases, r);
        }
        return true;
    };
    return LoadTablesPass(model, ElementLoadTable, nothing, elementsFit) &&
           LoadTablesPass(model, NodeLoadTable, nodesExist, nothing);
}

struct Step {
    ProgressStep progress;
    bool (*run)(CheckedModel&);
};
constexpr std::array<Step, 5> Steps{{
    {ProgressStep::CheckElementNodes, CheckElementNodes},
    {ProgressStep::CheckElementLengths, CheckElementLengths},
    {ProgressStep::CheckPropertyValues, CheckPropertyValues},
    {ProgressStep::CheckBoundaryConditions, CheckBoundaryConditions},
    {ProgressStep::CheckLoads, CheckLoads},
}};

}  // namespace

CheckedModel::CellPlace CheckedModel::FirstUnreadableCell(int kind, int32_t loadCase, int32_t rows)
{
    const int cells = Type().TableColumns[static_cast<size_t>(kind)];
    for (int32_t r = 1; r <= rows; ++r)
        for (int c = 1; c <= cells; ++c)
            if (!CellReadsWhole(kind, c, CellText(kind, loadCase, r, c), WideIntegers())) return {r, c};
    return {};
}

bool RunDataChecks(CheckedModel& model)
{
    bool passed = true;
    for (size_t k = 0; k < Steps.size() && passed; ++k) {
        model.StepBegins(Steps[k].progress);
        passed = Steps[k].run(model);
    }
    return passed;
}
