#include "analysis/element_loads.h"

#include <string>

#include "analysis/analysis_state.h"
#include "analysis/element_formulation.h"
#include "analysis/element_geometry.h"
#include "analysis/fixed_end_forces.h"
#include "analysis/results_file.h"
#include "analysis/run_analysis.h"
#include "common/error_codes.h"
#include "common/number_range.h"
#include "common/pascal_text.h"
#include "common/report.h"
#include "job/job_files.h"
#include "job/job_header.h"
#include "job/table_record.h"
#include "profiles/profiles.h"

namespace {

std::string RowDetail(int32_t loadCase, int32_t element) {
    return "Load Case > " + StrInt(loadCase, 0) + " Elem " + StrInt(element, 0);
}

}  // namespace

ElementLoadRow LoadRowOf(const TableRecord& row, const StructureTypeProfile& type) {
    ElementLoadRow r;
    for (int i = 0; i < 6; ++i) r.q[static_cast<size_t>(i)] = CellReal(row, i + 2);
    r.Beta = CellReal(row, 8);
    // Rows of the types without a φ column have no ninth cell, which reads as 0.
    r.Phi = type.TableColumns[ElementLoadTable] >= 9 ? CellReal(row, 9) : 0.0;
    return r;
}

// The check has always compared q2 + q4 + q6 with the length, which is the
// reach of a point load only; a partial or linear load that runs past
// node 2 would pass it and be analysed as if the member went on, so its
// true reach is compared as well. Loads that end exactly at node 2 pass.
bool LoadReachesPastMember(const LoadShapeRules& rules, const ElementLoadRow& load, double length) {
    const double reach = LoadExtent(LoadShapeOf(load, length, rules));
    return load.q[1] + load.q[3] + load.q[5] > length || reach > length * (1.0 + 1.0E-9);
}

LoadRowsFinding ElementLoadRowsFit(const LoadShapeRules& rules, int32_t loadCase, int32_t rows, int32_t elements,
                                   const std::function<LoadedElementRow(int32_t row)>& rowAt,
                                   const std::function<double(int32_t element)>& lengthOf) {
    for (int32_t r = 1; r <= rows; ++r) {
        const LoadedElementRow row = rowAt(r);
        if (row.Element < 1 || row.Element > elements) return {LoadedElementOutOfRange, RowDetail(loadCase, row.Element)};
        // A warning: the data check goes on, but no further row of this
        // load case is looked at.
        if (LoadReachesPastMember(rules, row.Load, lengthOf(row.Element)))
            return {LoadDimensionsOutOfRange, RowDetail(loadCase, row.Element)};
    }
    return {};
}

void ElementLoadVector(int16_t e, int16_t loadCase, ElementLoadMode mode) {
    if (loadCase < 2 || loadCase > LoadCaseLimit) return;
    ElementWorkState& w = ProgramElementWork();
    const int n = ElementDofOf(w);
    ElementVector sum{};
    if (mode == ElementLoadMode::Assembly) w.EndForceVector = sum;
    OpenTableFile(ElementLoadTable, TableFileName(ElementLoadTable, loadCase));
    const int16_t rows = JobHeader.ElementLoadCount[static_cast<size_t>(loadCase)];
    TableRecord row;
    const auto rowAt = [&row](int32_t r) {
        ClearRecord(row);
        ReadTableRecord(ElementLoadTable, static_cast<int16_t>(r), row);
        return LoadedElementRow{CellInteger(row, 1), LoadRowOf(row, *Profile)};
    };
    if (mode == ElementLoadMode::Check) {
        const auto lengthOf = [&w](int32_t element) {
            ElementGeometry(static_cast<int16_t>(element));
            return w.Length;
        };
        const LoadRowsFinding found = ElementLoadRowsFit(w.Formulation->LoadRules, loadCase, rows, JobHeader.ElementCount, rowAt, lengthOf);
        ReportError(found.Code, found.Detail);
        Analysis.AnalysisFailed = found.Code == LoadedElementOutOfRange;
        CloseTableFile(ElementLoadTable);
        return;
    }
    for (const int16_t r : Numbers(1, rows)) {
        const LoadedElementRow loaded = rowAt(r);
        if (loaded.Element < 1 || loaded.Element > JobHeader.ElementCount) {
            ReportError(LoadedElementOutOfRange, RowDetail(loadCase, loaded.Element));
            Analysis.AnalysisFailed = true;
            break;
        }
        if (loaded.Element != e) continue;
        ElementVector v{};
        FixedEndForces(w, loaded.Load, v);
        for (int i = 1; i <= n; ++i) sum[i] += v[i];
        w.EndForceVector = sum;
        // The pair always holds the running sum, so member forces find
        // the whole fixed-end vector whatever row came last.
        WriteResultRecords(EndForceRecord(e, loadCase, 1), &sum[1], 2);
    }
    CloseTableFile(ElementLoadTable);
}
