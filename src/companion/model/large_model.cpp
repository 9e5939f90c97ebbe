#include "companion/model/large_model.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <limits>

#include "analysis/element_geometry.h"
#include "analysis/element_loads.h"
#include "analysis/section.h"
#include "analysis/shear_deformation.h"
#include "check/checked_model.h"
#include "check/data_check.h"
#include "common/error_codes.h"
#include "companion/model/cell_text.h"
#include "companion/model/import_job.h"
#include "companion/model/on_threads.h"

namespace {

// The model in memory, its cells read from the rows they were imported from.
class InMemoryModel final : public CheckedModel {
public:
    InMemoryModel(const JobModel& cells, const LargeModel& model, ModelFindings& findings)
        : cells_(cells), m_(model), findings_(findings)
    {
    }

    const StructureTypeProfile& Type() const override { return *m_.Profile; }
    void Report(int16_t code, const std::string& detail) override { findings_.Add(code, detail); }

    int32_t NodeCount() const override { return static_cast<int32_t>(m_.Nodes.size()); }
    int32_t ElementCount() const override { return static_cast<int32_t>(m_.Elements.size()); }
    int32_t PropertyCount() const override { return static_cast<int32_t>(m_.Properties.size()); }
    int32_t SupportCount() const override { return static_cast<int32_t>(m_.Supports.size()); }
    int32_t LastLoadCase() const override { return std::min<int32_t>(m_.LoadCaseCount, LoadCaseLimit); }
    int32_t LoadRowCount(int kind, int32_t loadCase) const override
    {
        return static_cast<int32_t>(Rows(kind, loadCase).size());
    }
    int32_t NodeCapacity() const override { return std::numeric_limits<int32_t>::max(); }
    int32_t ElementCapacity() const override { return std::numeric_limits<int32_t>::max(); }
    bool WideIntegers() const override { return true; }

    std::string CellText(int kind, int32_t loadCase, int32_t row, int cell) override
    {
        const auto& cells = Rows(kind, loadCase)[static_cast<size_t>(row - 1)];
        return static_cast<size_t>(cell) <= cells.size() ? cells[static_cast<size_t>(cell - 1)] : std::string();
    }
    // The rows on every processor, the cells read where they are.
    CellPlace FirstUnreadableCell(int kind, int32_t loadCase, int32_t rows) override
    {
        const CellRows& table = Rows(kind, loadCase);
        const int cells = m_.Profile->TableColumns[static_cast<size_t>(kind)];
        // Past a row's last cell the cells are blank, which read.
        const auto unread = [&](int32_t r) {
            const auto& row = table[static_cast<size_t>(r - 1)];
            for (int c = 1; c <= cells && static_cast<size_t>(c) <= row.size(); ++c)
                if (!CellReadsWhole(kind, c, row[static_cast<size_t>(c - 1)], true)) return c;
            return 0;
        };
        const int32_t row = FirstRowWhere(rows, [&](int32_t r) { return unread(r) != 0; });
        return row == 0 ? CellPlace{} : CellPlace{row, unread(row)};
    }
    CheckedElement Element(int32_t e) override
    {
        return m_.Elements[static_cast<size_t>(e - 1)];
    }
    std::array<std::array<double, 3>, 3> EndsOf(int32_t e) override
    {
        const CheckedElement& element = m_.Elements[static_cast<size_t>(e - 1)];
        return {std::array<double, 3>{}, m_.Nodes[static_cast<size_t>(element.Nodes[1] - 1)],
                m_.Nodes[static_cast<size_t>(element.Nodes[2] - 1)]};
    }
    const TableRecord& PropertyRow(int32_t p) override { return m_.Properties[static_cast<size_t>(p - 1)]; }
    int32_t SupportNode(int32_t b) override { return m_.Supports[static_cast<size_t>(b - 1)].Node; }
    int32_t LoadedNode(int32_t loadCase, int32_t row) override
    {
        return m_.NodeLoads[static_cast<size_t>(loadCase)][static_cast<size_t>(row - 1)].Node;
    }
    bool ElementLoadsFit(int32_t loadCase) override
    {
        const auto& rows = m_.ElementLoads[static_cast<size_t>(loadCase)];
        const auto rowAt = [&rows](int32_t r) {
            const LargeElementLoad& row = rows[static_cast<size_t>(r - 1)];
            return LoadedElementRow{row.Element, row.Load};
        };
        const auto lengthOf = [this](int32_t e) { return Lengths()[static_cast<size_t>(e - 1)]; };
        const LoadRowsFinding found = ElementLoadRowsFit(FormulationOf(m_.Profile->Element).LoadRules, loadCase,
                                                         static_cast<int32_t>(rows.size()), ElementCount(), rowAt, lengthOf);
        if (found.Code != 0) Report(found.Code, found.Detail);
        return found.Code != LoadedElementOutOfRange;
    }

    // Nothing is shown, opened or kept for repair: the companion reports
    // the failure and ends.
    void StepBegins(ProgressStep) override {}
    void ElementNodesPassed() override {}
    void LoadTableBegins(int) override {}
    void LoadCaseBegins(int32_t) override {}
    void LoadTableOpens(int, int32_t) override {}
    void LoadTableCloses(int) override {}
    void Failed(int16_t, int16_t, int32_t) override {}

private:
    const CellRows& Rows(int kind, int32_t loadCase) const
    {
        if (kind == ElementLoadTable) return cells_.ElementLoads[static_cast<size_t>(loadCase)];
        if (kind == NodeLoadTable) return cells_.NodeLoads[static_cast<size_t>(loadCase)];
        return cells_.Tables[static_cast<size_t>(kind)];
    }

    // Every member's length, found once on every processor when the loads
    // are checked, by which time every member's nodes and property exist.
    const std::vector<double>& Lengths()
    {
        constexpr size_t BlockMembers = 4096;
        if (!lengths_.empty() || m_.Elements.empty()) return lengths_;
        lengths_.resize(m_.Elements.size());
        OnThreads((lengths_.size() + BlockMembers - 1) / BlockMembers, 0, [this](size_t block) {
            ElementWorkState work = ElementWorkFor(*m_.Profile);
            for (size_t e = block * BlockMembers; e < std::min(lengths_.size(), (block + 1) * BlockMembers); ++e) {
                PrepareModelElement(m_, work, static_cast<int32_t>(e + 1));
                lengths_[e] = work.Length;
            }
        });
        return lengths_;
    }

    const JobModel& cells_;
    const LargeModel& m_;
    ModelFindings& findings_;
    std::vector<double> lengths_;
};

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
    m.JobName = model.Header.JobName;
    m.JobNumber = model.Header.JobNumber;
    m.Units = model.Units;
    m.NodeMasses = model.NodeMasses;
    m.Gravity = model.Gravity;
    if (!ShearAreasPlace(model).empty()) m.Shear = model.Shear;
    const int dofPerNode = std::min<int>(m.Profile->DofPerNode, NodeDofLimit);
    const int coordinates = std::min<int>(m.Profile->TableColumns[CoordinateTable], 3);
    for (const auto& cells : model.Tables[CoordinateTable]) {
        const TableRecord row = RecordOf(cells);
        std::array<double, 3> p{};
        for (int c = 1; c <= coordinates; ++c) p[static_cast<size_t>(c - 1)] = CellReal(row, c);
        m.Nodes.push_back(p);
    }
    for (const auto& cells : model.Tables[ElementTable]) {
        CheckedElement e;
        e.Nodes = {0, CellNumber(cells[0]), CellNumber(cells[1])};
        e.Property = CellNumber(cells[2]);
        e.Family = CellNumber(cells[3]);
        StiffnessRatiosOf(*m.Profile, RecordOf(cells), 5, e.Ratios);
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
    // The load cases, the most of a large model's rows, each read on its own
    // by as many threads as there are processors.
    const auto loadCase = [&](int lc) {
        const auto c = static_cast<size_t>(lc);
        m.ElementLoads[c].reserve(model.ElementLoads[c].size());
        for (const auto& cells : model.ElementLoads[c]) {
            TableRecord row = RecordOf(cells);
            m.ElementLoads[c].push_back({CellNumber(cells[0]), LoadRowOf(row, *m.Profile)});
        }
        m.NodeLoads[c].reserve(model.NodeLoads[c].size());
        for (const auto& cells : model.NodeLoads[c]) {
            LargeNodeLoad load;
            load.Node = CellNumber(cells[0]);
            const TableRecord row = RecordOf(cells);
            for (int j = 1; j <= dofPerNode; ++j) load.Values[static_cast<size_t>(j)] = CellReal(row, j + 1);
            m.NodeLoads[c].push_back(load);
        }
    };
    const int last = std::min<int>(model.LoadCaseCount, LoadCaseLimit);
    OnThreads(static_cast<size_t>(std::max(last - 1, 0)), 0, [&](size_t k) { loadCase(static_cast<int>(k) + 2); });
    return m;
}

void PrepareModelElement(const LargeModel& m, ElementWorkState& work, int32_t e)
{
    const CheckedElement& element = m.Elements[static_cast<size_t>(e - 1)];
    const auto property = static_cast<size_t>(element.Property - 1);
    SectionFromRow(work, m.Properties[property]);
    EndPoints ends{};
    ends[1] = m.Nodes[static_cast<size_t>(element.Nodes[1] - 1)];
    ends[2] = m.Nodes[static_cast<size_t>(element.Nodes[2] - 1)];
    ElementShape(work, element.Ratios, ends);
    if (property < m.Shear.size()) UseShearAreas(work, m.Shear[property]);
}

namespace {

// The members with shear areas, which the Timoshenko element takes only
// prismatic and rigidly connected at both ends: the first that is not
// added to findings, naming it and its property. True when none.
bool ShearMembersFit(const LargeModel& m, ModelFindings& findings)
{
    if (m.Shear.empty()) return true;
    ElementWorkState work = ElementWorkFor(*m.Profile);
    const int ratios = m.Profile->StiffnessRatioCount;
    for (size_t e = 0; e < m.Elements.size(); ++e) {
        const CheckedElement& element = m.Elements[e];
        const auto property = static_cast<size_t>(element.Property - 1);
        if (property >= m.Shear.size() || !m.Shear[property].Given()) continue;
        const ShearAreas& areas = m.Shear[property];
        const std::string named = "Element " + std::to_string(e + 1) + " Prop No " + std::to_string(element.Property) +
                                  ": a member with shear areas must be ";
        SectionFromRow(work, m.Properties[property]);
        const auto prismatic = [](const BendingPlane& plane) {
            return std::all_of(plane.Stations.begin(), plane.Stations.end(), [&](double i) { return i == plane.Stations[0]; });
        };
        if (!prismatic(work.PlaneY) || !prismatic(work.PlaneZ)) {
            findings.Add(DataError, named + "prismatic, and this one is tapered");
            return false;
        }
        for (int k = 1; k <= ratios; ++k)
            if (element.Ratios[static_cast<size_t>(k)] != 1.0) {
                char ratio[32];
                std::snprintf(ratio, sizeof ratio, "%g", element.Ratios[static_cast<size_t>(k)]);
                findings.Add(DataError, named + "rigidly connected at both ends, and this one has an end fixity ratio of " + ratio);
                return false;
            }
        if (!(areas.Modulus > 0.0 || work.G > 0.0)) {
            findings.Add(DataError, named + "of a property whose G is above 0");
            return false;
        }
    }
    return true;
}

}  // namespace

bool CheckLargeModel(const JobModel& cells, const LargeModel& m, ModelFindings& findings)
{
    if (m.Profile == nullptr) return false;
    InMemoryModel model(cells, m, findings);
    return RunDataChecks(model) && ShearMembersFit(m, findings);
}
