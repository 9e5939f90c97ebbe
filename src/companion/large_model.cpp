#include "companion/large_model.h"

#include <charconv>

#include "analysis/element_geometry.h"
#include "analysis/element_loads.h"
#include "analysis/section.h"
#include "check/data_check.h"
#include "common/error_codes.h"
#include "common/report.h"
#include "companion/cell_text.h"
#include "companion/import_job.h"

namespace {

std::string Number(int64_t n) { return std::to_string(n); }
std::string LoadCaseText(int n) { return "Load Case > " + Number(n) + " "; }

bool Fail(int16_t code, const std::string& detail)
{
    ReportError(code, detail);
    return false;
}

// Every cell of a table's rows read whole by the number conversion.
bool CellsRead(const CellRows& rows, int kind, const std::string& prefix = "")
{
    const auto cells = static_cast<size_t>(Profile->TableColumns[static_cast<size_t>(kind)]);
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < cells && c < rows[r].size(); ++c)
            if (!CellReadsWhole(kind, static_cast<int>(c) + 1, rows[r][c], true))
                return Fail(DataError, prefix + UnreadableCellPlace(kind, static_cast<int>(r) + 1, static_cast<int>(c) + 1));
    return true;
}

bool CheckElements(const JobModel& cells, const LargeModel& m)
{
    if (m.Nodes.empty()) return Fail(NoCoordinates, "");
    if (m.Elements.empty()) return Fail(NoElements, "");
    if (!CellsRead(cells.Tables[ElementTable], ElementTable)) return false;
    const auto nodes = static_cast<int32_t>(m.Nodes.size());
    for (size_t i = 0; i < m.Elements.size(); ++i) {
        const LargeElement& e = m.Elements[i];
        const std::string detail = "Element " + Number(static_cast<int64_t>(i) + 1);
        for (size_t k = 1; k <= 2; ++k)
            if (e.Nodes[k] < 1 || e.Nodes[k] > nodes) return Fail(NodeOutOfRange, detail);
        if (e.Nodes[1] == e.Nodes[2]) return Fail(DuplicateNodeNo, detail);
        if (e.Family < 1) return Fail(FamilyNoOutOfRange, detail);
        if (!RatiosAreFixityFactors(e.Ratios)) return Fail(DataError, detail);
    }
    return true;
}

bool CheckLengths(const JobModel& cells, const LargeModel& m)
{
    if (!CellsRead(cells.Tables[CoordinateTable], CoordinateTable)) return false;
    const int coordinates = std::min<int>(m.Profile->TableColumns[CoordinateTable], 3);
    for (size_t i = 0; i < m.Elements.size(); ++i) {
        const auto& a = m.Nodes[static_cast<size_t>(m.Elements[i].Nodes[1] - 1)];
        const auto& b = m.Nodes[static_cast<size_t>(m.Elements[i].Nodes[2] - 1)];
        bool apart = false;
        for (size_t c = 0; c < static_cast<size_t>(coordinates); ++c) apart |= b[c] - a[c] != 0.0;
        if (!apart) return Fail(ZeroLengthElement, "Element " + Number(static_cast<int64_t>(i) + 1));
    }
    return true;
}

bool CheckProperties(const JobModel& cells, const LargeModel& m)
{
    if (m.Properties.empty()) return Fail(NoProperties, "");
    if (!CellsRead(cells.Tables[PropertyTable], PropertyTable)) return false;
    const auto count = static_cast<int32_t>(m.Properties.size());
    for (size_t i = 0; i < m.Elements.size(); ++i)
        if (m.Elements[i].Property < 1 || m.Elements[i].Property > count)
            return Fail(PropertyNoOutOfRange, "Element " + Number(static_cast<int64_t>(i) + 1));
    for (size_t p = 0; p < m.Properties.size(); ++p) {
        bool zero = !SectionStationsAreUsable(m.Properties[p]);
        for (const uint8_t cell : m.Profile->NonZeroPropertyCells) zero |= CellReal(m.Properties[p], cell) == 0.0;
        if (zero) return Fail(ZeroPropertyValue, "Prop No " + Number(static_cast<int64_t>(p) + 1));
    }
    return true;
}

bool CheckSupports(const JobModel& cells, const LargeModel& m)
{
    if (m.Supports.empty()) return Fail(NoBoundaryConditions, "");
    if (!CellsRead(cells.Tables[SupportTable], SupportTable)) return false;
    for (const LargeSupport& s : m.Supports)
        if (s.Node < 1 || s.Node > static_cast<int32_t>(m.Nodes.size()))
            return Fail(BoundaryNodeOutOfRange, "Node " + Number(s.Node));
    return true;
}

bool CheckLoads(const JobModel& cells, const LargeModel& m)
{
    const auto elements = static_cast<int32_t>(m.Elements.size());
    for (int lc = 2; lc <= m.LoadCaseCount; ++lc) {
        if (!CellsRead(cells.ElementLoads[static_cast<size_t>(lc)], ElementLoadTable, LoadCaseText(lc))) return false;
        for (const LargeElementLoad& row : m.ElementLoads[static_cast<size_t>(lc)]) {
            const std::string detail = "Load Case > " + Number(lc) + " Elem " + Number(row.Element);
            if (row.Element < 1 || row.Element > elements) return Fail(LoadedElementOutOfRange, detail);
            const LargeElement& e = m.Elements[static_cast<size_t>(row.Element - 1)];
            EndPoints ends{};
            ends[1] = m.Nodes[static_cast<size_t>(e.Nodes[1] - 1)];
            ends[2] = m.Nodes[static_cast<size_t>(e.Nodes[2] - 1)];
            SectionFromRow(m.Properties[static_cast<size_t>(e.Property - 1)]);
            ElementShape(e.Ratios, ends);
            if (LoadReachesPastMember(row.Load, ElementWork.Length)) {
                // A warning, after which no further row of the case is looked at.
                ReportError(LoadDimensionsOutOfRange, detail);
                break;
            }
        }
    }
    for (int lc = 2; lc <= m.LoadCaseCount; ++lc) {
        if (!CellsRead(cells.NodeLoads[static_cast<size_t>(lc)], NodeLoadTable, LoadCaseText(lc))) return false;
        for (const LargeNodeLoad& row : m.NodeLoads[static_cast<size_t>(lc)])
            if (row.Node < 1 || row.Node > static_cast<int32_t>(m.Nodes.size()))
                return Fail(LoadedNodeOutOfRange, LoadCaseText(lc) + "Node " + Number(row.Node));
    }
    return true;
}

}  // namespace

int32_t CellNumber(const std::string& text)
{
    int32_t n = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, n);
    return error == std::errc{} && at == end ? n : 0;
}

LargeModel LargeModelOf(const JobModel& model)
{
    LargeModel m;
    m.Profile = model.Profile;
    UseProfile(*model.Profile);
    m.JobName = model.Header.JobName;
    m.JobNumber = model.Header.JobNumber;
    const int dofPerNode = std::min<int>(m.Profile->DofPerNode, NodeDofLimit);
    const int coordinates = std::min<int>(m.Profile->TableColumns[CoordinateTable], 3);
    for (const auto& cells : model.Tables[CoordinateTable]) {
        const TableRecord row = RecordOf(cells);
        std::array<double, 3> p{};
        for (int c = 1; c <= coordinates; ++c) p[static_cast<size_t>(c - 1)] = CellReal(row, c);
        m.Nodes.push_back(p);
    }
    for (const auto& cells : model.Tables[ElementTable]) {
        LargeElement e;
        e.Nodes = {0, CellNumber(cells[0]), CellNumber(cells[1])};
        e.Property = CellNumber(cells[2]);
        e.Family = CellNumber(cells[3]);
        StiffnessRatiosOf(RecordOf(cells), 5, e.Ratios);
        m.Elements.push_back(e);
    }
    for (const auto& cells : model.Tables[PropertyTable]) m.Properties.push_back(RecordOf(cells));
    for (const auto& cells : model.Tables[SupportTable]) {
        LargeSupport s;
        s.Node = CellNumber(cells[0]);
        for (int j = 1; j <= dofPerNode && static_cast<size_t>(j) < cells.size(); ++j)
            s.Conditions[static_cast<size_t>(j)] = DecodeSupportCell(cells[static_cast<size_t>(j)]);
        m.Supports.push_back(s);
    }
    m.LoadCaseCount = model.LoadCaseCount;
    for (int lc = 2; lc <= model.LoadCaseCount && lc <= LoadCaseLimit; ++lc) {
        for (const auto& cells : model.ElementLoads[static_cast<size_t>(lc)]) {
            TableRecord row = RecordOf(cells);
            m.ElementLoads[static_cast<size_t>(lc)].push_back({CellNumber(cells[0]), LoadRowOf(row)});
        }
        for (const auto& cells : model.NodeLoads[static_cast<size_t>(lc)]) {
            LargeNodeLoad load;
            load.Node = CellNumber(cells[0]);
            const TableRecord row = RecordOf(cells);
            for (int j = 1; j <= dofPerNode; ++j) load.Values[static_cast<size_t>(j)] = CellReal(row, j + 1);
            m.NodeLoads[static_cast<size_t>(lc)].push_back(load);
        }
    }
    return m;
}

bool CheckLargeModel(const JobModel& cells, const LargeModel& m)
{
    return m.Profile != nullptr && CheckElements(cells, m) && CheckLengths(cells, m) && CheckProperties(cells, m) &&
           CheckSupports(cells, m) && CheckLoads(cells, m);
}
