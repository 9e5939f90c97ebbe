#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "companion/model/cell_text.h"
#include "companion/model/job_model.h"
#include "job/table_record.h"

namespace {

using Json = nlohmann::json;

constexpr size_t UnitNameLimit = 12;

// The first thing wrong with the model; reading stops at it.
struct Reader {
    std::string refusal;
    // Counts and numbers past the job files' (vardo analyse of a model).
    bool AnySize = false;
    bool Fail(const std::string& where, const std::string& what)
    {
        if (refusal.empty()) refusal = where + ": " + what;
        return false;
    }
};

const Json* Member(const Json& object, const char* key)
{
    if (!object.is_object()) return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// Every key of object is a field the schema gives objects of its kind (what):
// a misspelt one would otherwise leave its table out without a word. path
// is where the object is ("loadCases/0"), empty for the model itself.
bool KnownFields(Reader& reader, const Json& object, const std::string& path, std::initializer_list<std::string_view> fields,
                 const char* what)
{
    if (!object.is_object()) return true;
    for (const auto& item : object.items())
        if (std::find(fields.begin(), fields.end(), item.key()) == fields.end())
            return reader.Fail(path.empty() ? item.key() : path + "/" + item.key(), std::string("not a field of ") + what);
    return true;
}

// The fields of a row of the table of kind, and what the row is.
bool KnownRowFields(Reader& reader, const Json& row, int kind, const std::string& path)
{
    switch (kind) {
        case CoordinateTable: return KnownFields(reader, row, path, {"node", "cells"}, "a node");
        case ElementTable:
            return KnownFields(reader, row, path, {"element", "node1", "node2", "property", "family", "ratios"}, "an element");
        case PropertyTable: return KnownFields(reader, row, path, {"property", "cells"}, "a property");
        case SupportTable: return KnownFields(reader, row, path, {"node", "cells"}, "a support");
        case ElementLoadTable: return KnownFields(reader, row, path, {"element", "cells"}, "an element load");
        default: return KnownFields(reader, row, path, {"node", "cells"}, "a node load");
    }
}

bool Text(Reader& reader, const Json* value, const std::string& where, size_t limit, std::string& cp437)
{
    cp437.clear();
    if (value == nullptr) return true;
    if (!value->is_string()) return reader.Fail(where, "not a text");
    if (!Utf8ToCp437Text(value->get<std::string>(), cp437))
        return reader.Fail(where, "a character outside the programs' character set");
    if (cp437.size() > limit) return reader.Fail(where, "longer than " + std::to_string(limit) + " characters");
    return true;
}

std::string ColumnName(int kind, int cell)
{
    const TextList block = Profile->TableHeadingBlock[static_cast<size_t>(kind)];
    const size_t first = kind <= PropertyTable ? 3 : 2;   // past the title, the count label and a row-number heading
    const size_t index = first + static_cast<size_t>(cell - 1);
    return index < block.size() ? Cp437ToUtf8Text(std::string(block[index])) : std::to_string(cell);
}

std::string Where(int kind, int row, int cell, int16_t loadCase = 0)
{
    std::string where = Cp437ToUtf8Text(std::string(Profile->TableHeadingBlock[static_cast<size_t>(kind)][0]));
    if (loadCase > 0) where += " of load case " + std::to_string(loadCase);
    where += " row " + std::to_string(row);
    if (cell > 0) where += " cell " + std::to_string(cell) + " (" + ColumnName(kind, cell) + ")";
    return where;
}

// One cell as the table editor would take it: an integer as its decimal
// text, or a text the editor lets a user type. Its place is put into words
// only when it is refused, which a model of many thousand rows cannot pay
// for every cell.
bool Cell(Reader& reader, const Json* value, int kind, int row, int cell, int16_t loadCase, std::string& cp437)
{
    const auto fail = [&](const std::string& what) { return reader.Fail(Where(kind, row, cell, loadCase), what); };
    cp437.clear();
    if (value == nullptr) return fail("missing");
    if (value->is_number_integer()) {
        const auto n = value->get<int64_t>();
        if (reader.AnySize) {
            if (n < INT32_MIN || n > INT32_MAX) return fail("beyond the 32-bit integers");
            cp437 = std::to_string(n);
            // A number no cell could hold is kept as the number it is.
            if (cp437.size() > CellTextLimit) return true;
        } else if (n < INT16_MIN || n > INT16_MAX) {
            return fail("beyond the 16-bit integers");
        }
        cp437 = std::to_string(n);
    } else if (!value->is_string()) {
        return fail("neither an integer nor a text");
    } else if (!Utf8ToCp437Text(value->get<std::string>(), cp437)) {
        return fail("a character outside the programs' character set");
    }
    const std::string why = CellRefusal(kind, row, cp437);
    if (!why.empty()) return fail("the table editor does not take \"" + Cp437ToUtf8Text(cp437) + "\": " + why);
    return true;
}

// cells[first..] of a row from a JSON array of exactly count entries.
bool CellArray(Reader& reader, const Json* array, int kind, int row, int first, int count, int16_t loadCase,
               std::vector<std::string>& cells)
{
    if (count == 0 && array == nullptr) return true;
    if (array == nullptr || !array->is_array()) return reader.Fail(Where(kind, row, 0, loadCase), "its cells are missing");
    if (static_cast<int>(array->size()) != count)
        return reader.Fail(Where(kind, row, 0, loadCase), "has " + std::to_string(array->size()) +
                                                              " cells where the table has " + std::to_string(count));
    for (int i = 0; i < count; ++i) {
        std::string text;
        if (!Cell(reader, &(*array)[static_cast<size_t>(i)], kind, row, first + i, loadCase, text)) return false;
        cells[static_cast<size_t>(first - 1 + i)] = text;
    }
    return true;
}

bool Rows(Reader& reader, const Json& model, const char* key, const std::string& what, const Json*& rows)
{
    rows = Member(model, key);
    if (rows == nullptr) {
        static const Json none = Json::array();
        rows = &none;
    }
    if (!rows->is_array()) return reader.Fail(what, "not a list");
    return true;
}

bool RowLimit(Reader& reader, const Json& rows, size_t limit, const std::string& what)
{
    if (!reader.AnySize && rows.size() > limit) return reader.Fail(what, std::to_string(rows.size()) + " rows, more than " +
                                                          std::to_string(limit) + " the programs can hold");
    return true;
}

// Tables 0..2: the row number is implied, and must be the row's place.
bool NumberedTable(Reader& reader, const Json& model, const char* key, const char* numberKey, int kind,
                   size_t limit, CellRows& table)
{
    const Json* rows = nullptr;
    if (!Rows(reader, model, key, key, rows) || !RowLimit(reader, *rows, limit, key)) return false;
    const int cells = Profile->TableColumns[static_cast<size_t>(kind)];
    for (size_t r = 0; r < rows->size(); ++r) {
        const Json& entry = (*rows)[r];
        const int row = static_cast<int>(r) + 1;
        if (!KnownRowFields(reader, entry, kind, std::string(key) + "/" + std::to_string(r))) return false;
        const Json* number = Member(entry, numberKey);
        if (number == nullptr || !number->is_number_integer() || number->get<int64_t>() != row)
            return reader.Fail(Where(kind, row, 0), std::string("its \"") + numberKey + "\" must be " + std::to_string(row));
        std::vector<std::string> texts(static_cast<size_t>(CellsPerRecord(kind)));
        if (kind == ElementTable) {
            const char* keys[] = {"node1", "node2", "property", "family"};
            for (int c = 1; c <= 4; ++c)
                if (!Cell(reader, Member(entry, keys[c - 1]), kind, row, c, 0, texts[static_cast<size_t>(c - 1)]))
                    return false;
            if (!CellArray(reader, Member(entry, "ratios"), kind, row, 5, cells - 4, 0, texts)) return false;
        } else if (!CellArray(reader, Member(entry, "cells"), kind, row, 1, cells, 0, texts)) {
            return false;
        }
        table.push_back(std::move(texts));
    }
    return true;
}

// Tables 3..5: the node or element number is the first cell. path is
// where the rows are ("loadCases/0/nodeLoads").
bool KeyedTable(Reader& reader, const Json* rows, const char* key, int kind, int16_t loadCase, const std::string& what,
                const std::string& path, CellRows& table)
{
    if (rows == nullptr) return true;
    if (!rows->is_array()) return reader.Fail(what, "not a list");
    if (!RowLimit(reader, *rows, INT16_MAX, what)) return false;
    const int cells = Profile->TableColumns[static_cast<size_t>(kind)];
    for (size_t r = 0; r < rows->size(); ++r) {
        const Json& entry = (*rows)[r];
        const int row = static_cast<int>(r) + 1;
        if (!KnownRowFields(reader, entry, kind, path + "/" + std::to_string(r))) return false;
        std::vector<std::string> texts(static_cast<size_t>(cells));
        if (!Cell(reader, Member(entry, key), kind, row, 1, loadCase, texts[0])) return false;
        if (!CellArray(reader, Member(entry, "cells"), kind, row, 2, cells - 1, loadCase, texts)) return false;
        table.push_back(std::move(texts));
    }
    return true;
}

bool Real(Reader& reader, const Json* value, const std::string& where, double& x)
{
    if (value == nullptr || !value->is_number()) return reader.Fail(where, "not a number");
    x = value->get<double>();
    return true;
}

bool ReadView(Reader& reader, const Json& view, JobHeaderRecord& h)
{
    if (!KnownFields(reader, view, "header/view",
                     {"centre", "scaleX", "scaleY", "modelSize", "step", "panX", "distance", "panY", "angle"}, "the view"))
        return false;
    const Json* centre = Member(view, "centre");
    if (centre == nullptr || !centre->is_array() || centre->size() != 3)
        return reader.Fail("header.view.centre", "not three numbers");
    for (size_t k = 0; k < 3; ++k)
        if (!Real(reader, &(*centre)[k], "header.view.centre", h.ViewCentre[k])) return false;
    const std::pair<const char*, double*> fields[] = {
        {"scaleX", &h.ViewScaleX}, {"scaleY", &h.ViewScaleY}, {"modelSize", &h.ModelSize}, {"step", &h.ViewStep},
        {"panX", &h.ViewPanX},     {"distance", &h.ViewDistance}, {"panY", &h.ViewPanY},  {"angle", &h.ViewAngle},
    };
    for (const auto& [key, field] : fields)
        if (!Real(reader, Member(view, key), std::string("header.view.") + key, *field)) return false;
    return true;
}

bool ReadHeader(Reader& reader, const Json& model, JobModel& result)
{
    JobHeaderRecord& h = result.Header;
    h = NewJobHeader(Profile->TypeCode);
    const Json* header = Member(model, "header");
    if (header == nullptr) return true;
    if (!header->is_object()) return reader.Fail("header", "not an object");
    if (!KnownFields(reader, *header, "header", {"jobName", "jobNumber", "preparedBy", "inputUnchanged", "view"}, "the header"))
        return false;
    if (!Text(reader, Member(*header, "jobName"), "header.jobName", JobNameLimit, h.JobName) ||
        !Text(reader, Member(*header, "jobNumber"), "header.jobNumber", JobNumberLimit, h.JobNumber) ||
        !Text(reader, Member(*header, "preparedBy"), "header.preparedBy", PreparedByLimit, h.PreparedBy))
        return false;
    if (const Json* unchanged = Member(*header, "inputUnchanged")) {
        if (!unchanged->is_number_integer() || unchanged->get<int64_t>() < 0 || unchanged->get<int64_t>() > 1)
            return reader.Fail("header.inputUnchanged", "neither 0 nor 1");
        h.InputUnchanged = static_cast<uint8_t>(unchanged->get<int>());
    }
    if (const Json* view = Member(*header, "view")) {
        result.HasView = true;
        return ReadView(reader, *view, h);
    }
    return true;
}

bool ReadLoadCases(Reader& reader, const Json& model, JobModel& result)
{
    const Json* cases = nullptr;
    if (!Rows(reader, model, "loadCases", "loadCases", cases)) return false;
    if (cases->size() > LoadCaseLimit - 1)
        return reader.Fail("loadCases", std::to_string(cases->size()) + " cases, more than the 29 the programs hold");
    for (size_t i = 0; i < cases->size(); ++i) {
        const Json& entry = (*cases)[i];
        const int16_t n = static_cast<int16_t>(i + 2);
        const std::string path = "loadCases/" + std::to_string(i);
        if (!KnownFields(reader, entry, path, {"case", "elementLoads", "nodeLoads"}, "a load case")) return false;
        const Json* number = Member(entry, "case");
        if (number == nullptr || !number->is_number_integer() || number->get<int64_t>() != n)
            return reader.Fail("loadCases entry " + std::to_string(i + 1), "its \"case\" must be " + std::to_string(n));
        const std::string what = "load case " + std::to_string(n);
        if (!KeyedTable(reader, Member(entry, "elementLoads"), "element", ElementLoadTable, n, what + " elementLoads",
                        path + "/elementLoads", result.ElementLoads[static_cast<size_t>(n)]) ||
            !KeyedTable(reader, Member(entry, "nodeLoads"), "node", NodeLoadTable, n, what + " nodeLoads",
                        path + "/nodeLoads", result.NodeLoads[static_cast<size_t>(n)]))
            return false;
    }
    result.LoadCaseCount = static_cast<int16_t>(cases->size() + 1);
    return true;
}

// A unit's name is a label: any short text that is not blank.
bool ReadUnits(Reader& reader, const Json& model, ModelUnits& units)
{
    const Json* given = Member(model, "units");
    if (given == nullptr) return true;
    if (!given->is_object()) return reader.Fail("units", "not an object");
    if (!KnownFields(reader, *given, "units", {"force", "length"}, "the units")) return false;
    const std::pair<const char*, std::string*> fields[] = {{"force", &units.Force}, {"length", &units.Length}};
    for (const auto& [key, name] : fields) {
        const Json* value = Member(*given, key);
        if (value == nullptr) continue;
        const std::string where = std::string("units.") + key;
        if (!value->is_string()) return reader.Fail(where, "not a text");
        const std::string text = value->get<std::string>();
        if (text.empty() || text.size() > UnitNameLimit || text.find_first_not_of(' ') == std::string::npos)
            return reader.Fail(where, "not a unit's name of 1 to " + std::to_string(UnitNameLimit) + " characters");
        *name = text;
    }
    return true;
}

// The masses at nodes and the gravity of the natural frequencies.
bool ReadMasses(Reader& reader, const Json& model, JobModel& result)
{
    if (const Json* gravity = Member(model, "gravity")) {
        if (!gravity->is_number() || !(gravity->get<double>() > 0.0) || !std::isfinite(gravity->get<double>()))
            return reader.Fail("gravity", "not a number above 0");
        result.Gravity = gravity->get<double>();
    }
    const Json* masses = Member(model, "nodeMasses");
    if (masses == nullptr) return true;
    if (!masses->is_array()) return reader.Fail("nodeMasses", "not a list");
    for (size_t i = 0; i < masses->size(); ++i) {
        const Json& entry = (*masses)[i];
        const std::string path = "nodeMasses/" + std::to_string(i);
        if (!entry.is_object()) return reader.Fail(path, "not an object");
        if (!KnownFields(reader, entry, path, {"node", "mass"}, "a node mass")) return false;
        const Json* node = Member(entry, "node");
        const Json* mass = Member(entry, "mass");
        if (node == nullptr || !node->is_number_integer() || node->get<int64_t>() < 1 || node->get<int64_t>() > INT32_MAX)
            return reader.Fail(path + "/node", "not a node number");
        if (mass == nullptr || !mass->is_number() || !(mass->get<double>() >= 0.0) || !std::isfinite(mass->get<double>()))
            return reader.Fail(path + "/mass", "not a number of at least 0");
        result.NodeMasses.push_back({static_cast<int32_t>(node->get<int64_t>()), mass->get<double>()});
    }
    return true;
}

}  // namespace

bool ReadModel(const nlohmann::json& model, JobModel& result, std::string& refusal, bool anySize)
{
    Reader reader;
    reader.AnySize = anySize;
    const Json* program = Member(model, "program");
    const StructureTypeProfile* profile =
        program != nullptr && program->is_string() ? FindProfile(program->get<std::string>()) : nullptr;
    if (profile == nullptr) {
        refusal = "program: not one of rigid3d, grid2d, rigid2d, pin3d, pin2d";
        return false;
    }
    UseProfile(*profile);
    result.Profile = profile;
    const Json* format = Member(model, "format");
    const Json* version = Member(model, "version");
    const bool read = KnownFields(reader, model, "",
                                  {"format", "version", "program", "units", "header", "nodes", "elements", "properties",
                                   "supports", "loadCases", "nodeMasses", "gravity"},
                                  "a model") &&
                      (format == nullptr || *format == "vardo-model" || reader.Fail("format", "not \"vardo-model\"")) &&
                      (version == nullptr || *version == 1 || reader.Fail("version", "not 1")) &&
                      ReadHeader(reader, model, result) &&
                      NumberedTable(reader, model, "nodes", "node", CoordinateTable, static_cast<size_t>(NodeLimit()),
                                    result.Tables[CoordinateTable]) &&
                      NumberedTable(reader, model, "elements", "element", ElementTable, ElementLimit,
                                    result.Tables[ElementTable]) &&
                      NumberedTable(reader, model, "properties", "property", PropertyTable, INT16_MAX,
                                    result.Tables[PropertyTable]) &&
                      KeyedTable(reader, Member(model, "supports"), "node", SupportTable, 0, "supports", "supports",
                                 result.Tables[SupportTable]) &&
                      ReadLoadCases(reader, model, result) && ReadUnits(reader, model, result.Units) &&
                      ReadMasses(reader, model, result);
    refusal = reader.refusal;
    return read;
}
