#include <algorithm>

#include "companion/model/cell_text.h"
#include "common/number_range.h"
#include "companion/model/job_model.h"
#include "common/pascal_text.h"
#include "job/job_files.h"
#include "job/table_record.h"

namespace {

using Json = nlohmann::ordered_json;

// An integer cell as its number when the text is exactly how the number is
// written, so that importing it gives the same bytes; otherwise its text.
Json NumberCell(const TableRecord& row, int cell)
{
    const std::string text = CellText(row, cell);
    int16_t value = 0;
    if (TryCellInteger(row, cell, value) && std::to_string(value) == text) return value;
    return Cp437ToUtf8Text(text);
}

Json TextCells(const TableRecord& row, int first, int last)
{
    Json cells = Json::array();
    for (int c = first; c <= last; ++c) cells.push_back(Cp437ToUtf8Text(CellText(row, c)));
    return cells;
}

TableRecord Row(int kind, int16_t r)
{
    TableRecord row;
    ReadTableRecord(kind, r, row);
    return row;
}

int Cells(int kind) { return Profile->TableColumns[static_cast<size_t>(kind)]; }

Json Numbered(const char* key, int16_t number, Json cells)
{
    Json row;
    row[key] = number;
    row["cells"] = std::move(cells);
    return row;
}

// Tables 3..5 keep their node or element number in their first cell.
Json KeyedRows(int kind, int16_t count, const char* key)
{
    Json rows = Json::array();
    for (const int16_t r : Numbers(1, count)) {
        const TableRecord row = Row(kind, r);
        Json entry;
        entry[key] = NumberCell(row, 1);
        entry["cells"] = TextCells(row, 2, Cells(kind));
        rows.push_back(std::move(entry));
    }
    return rows;
}

Json LoadCaseRows(int kind, int16_t loadCase, int16_t count, const char* key)
{
    if (count <= 0) return Json::array();
    OpenTableFile(kind, TableFileName(kind, loadCase));
    Json rows = KeyedRows(kind, count, key);
    CloseTableFile(kind);
    return rows;
}

Json View(const JobHeaderRecord& h)
{
    Json view;
    view["centre"] = {h.ViewCentre[0], h.ViewCentre[1], h.ViewCentre[2]};
    view["scaleX"] = h.ViewScaleX;
    view["scaleY"] = h.ViewScaleY;
    view["modelSize"] = h.ModelSize;
    view["step"] = h.ViewStep;
    view["panX"] = h.ViewPanX;
    view["distance"] = h.ViewDistance;
    view["panY"] = h.ViewPanY;
    view["angle"] = h.ViewAngle;
    return view;
}

}  // namespace

nlohmann::ordered_json ExportModel()
{
    const JobHeaderRecord& h = JobHeader;
    Json model;
    model["format"] = "vardo-model";
    model["version"] = 1;
    model["program"] = std::string(Profile->ProgramName);
    Json header;
    header["jobName"] = Cp437ToUtf8Text(h.JobName);
    header["jobNumber"] = Cp437ToUtf8Text(h.JobNumber);
    header["preparedBy"] = Cp437ToUtf8Text(h.PreparedBy);
    header["inputUnchanged"] = h.InputUnchanged;
    header["view"] = View(h);
    model["header"] = std::move(header);

    Json nodes = Json::array();
    for (const int16_t r : Numbers(1, h.NodeCount))
        nodes.push_back(Numbered("node", r, TextCells(Row(CoordinateTable, r), 1, Cells(CoordinateTable))));
    model["nodes"] = std::move(nodes);

    Json elements = Json::array();
    const int ratios = Profile->StiffnessRatioCount;
    for (const int16_t r : Numbers(1, h.ElementCount)) {
        const TableRecord row = Row(ElementTable, r);
        Json element;
        element["element"] = r;
        element["node1"] = NumberCell(row, 1);
        element["node2"] = NumberCell(row, 2);
        element["property"] = NumberCell(row, 3);
        element["family"] = NumberCell(row, 4);
        element["ratios"] = TextCells(row, 5, 4 + ratios);
        elements.push_back(std::move(element));
    }
    model["elements"] = std::move(elements);

    Json properties = Json::array();
    for (const int16_t r : Numbers(1, h.PropertyCount))
        properties.push_back(Numbered("property", r, TextCells(Row(PropertyTable, r), 1, Cells(PropertyTable))));
    model["properties"] = std::move(properties);
    model["supports"] = KeyedRows(SupportTable, h.SupportCount, "node");

    Json cases = Json::array();
    const int16_t last = std::min<int16_t>(h.LoadCaseCount, LoadCaseLimit);
    for (const int16_t n : Numbers(2, last)) {
        Json loadCase;
        loadCase["case"] = n;
        loadCase["elementLoads"] = LoadCaseRows(ElementLoadTable, n, h.ElementLoadCount[n], "element");
        loadCase["nodeLoads"] = LoadCaseRows(NodeLoadTable, n, h.NodeLoadCount[n], "node");
        cases.push_back(std::move(loadCase));
    }
    model["loadCases"] = std::move(cases);
    return model;
}
