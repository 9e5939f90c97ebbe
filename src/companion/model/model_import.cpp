// A model read from its JSON text as the parser goes through it: the
// parser's events (nlohmann's SAX interface) go straight into the JobModel,
// and no document of the whole model is ever built, so that a model of a
// hundred thousand members reads at about the parser's own pace.
//
// The reader refuses what it refuses in a fixed order, whatever order the
// text gives its fields in: the text that is not JSON, then the first key
// given twice in one object (JSON leaves that to the reader, and a parser
// keeps the last: {"program":"pin2d","program":"rigid3d"} would quietly be
// a rigid3d job), then the program, then the model's fields one after the
// other as ReadModel's comment lists them, the rows in order. Every fault is
// given its place in that order (a Place) and the first place is told; so
// the text is always read to its end, which a refused model can afford.
#include <algorithm>
#include <cmath>
#include <iterator>
#include <tuple>
#include <vector>

#include "analysis/element_formulation.h"
#include "companion/model/cell_text.h"
#include "companion/model/job_model.h"
#include "companion/model/on_threads.h"
#include "companion/model/table_spans.h"
#include "host/companion/companion_host.h"
#include "job/table_record.h"

namespace {

using Json = nlohmann::json;

constexpr size_t UnitNameLimit = 12;

// Where a fault stands in the order of the reading: the sections of the
// model and the row, field or cell within them, then for a field the
// schema does not know its name, the first in byte order being told.
struct Place {
    Place() = default;
    Place(std::vector<int64_t> at, std::string name = {}) : At(std::move(at)), Name(std::move(name)) {}
    std::vector<int64_t> At;
    std::string Name;
};

bool Before(const Place& a, const Place& b) { return std::tie(a.At, a.Name) < std::tie(b.At, b.Name); }

// The first fault found so far of one kind.
struct Fault {
    Place At;
    std::string Text;
    bool Found = false;
    void Offer(Place&& at, std::string&& text)
    {
        if (Found && !Before(at, At)) return;
        At = std::move(at);
        Text = std::move(text);
        Found = true;
    }
};

// Sections of the model in the order they are checked.
enum Section : int64_t {
    ProgramSection, ModelFieldSection, FormatSection, VersionSection, HeaderSection,
    NodeSection, ElementSection, PropertySection, SupportSection, LoadCaseSection,
    UnitSection, GravitySection, MassSection,
};

// Within a table's section: the table itself, its row count, its rows; and
// within a row the stage of the check (an unknown field, the row's number,
// cell c at RowCellStage(c), the cells' list of cells first.. just before it).
constexpr int64_t NotAListStage = 0, RowCountStage = 1, RowsStage = 2;
constexpr int64_t UnknownFieldStage = 0, RowNumberStage = 1;
constexpr int64_t RowCellStage(int cell) { return 10 + 2 * cell; }
constexpr int64_t CellListStage(int first) { return RowCellStage(first) - 1; }

// One value of the text: a scalar, or the start of an object or array.
struct Value {
    enum Kind : uint8_t { Null, Boolean, Integer, Unsigned, Real, Text, Object, Array };
    Kind kind = Null;
    int64_t integer = 0;
    uint64_t whole = 0;
    double real = 0.0;
    std::string* text = nullptr;

    bool IsInteger() const { return kind == Integer || kind == Unsigned; }
    bool IsNumber() const { return IsInteger() || kind == Real; }
    bool IsContainer() const { return kind == Object || kind == Array; }
    // The integer, when 64 bits hold it.
    bool Whole(int64_t& n) const
    {
        if (kind == Integer) n = integer;
        else if (kind == Unsigned && whole <= static_cast<uint64_t>(INT64_MAX)) n = static_cast<int64_t>(whole);
        else return false;
        return true;
    }
    bool Is(int64_t n) const
    {
        int64_t m = 0;
        return Whole(m) && m == n;
    }
    double Number() const
    {
        return kind == Real ? real : kind == Integer ? static_cast<double>(integer) : static_cast<double>(whole);
    }
};

// What an open object or array of the text is to the reader.
enum class Role : uint8_t {
    Skip,   // read for its syntax and its keys alone
    Root, Header, View, Centre, Units,
    Table, Row, Cells, Shear,
    LoadCases, LoadCase, Masses, Mass,
};

struct Frame {
    Role role = Role::Skip;
    bool object = false;
    size_t keys = 0;       // objects: where their keys begin in the reader's list of keys
    size_t elements = 0;   // arrays: values so far
    // Where it stands in its parent: the parent's key (an index into the
    // list of keys) or its place.
    bool inObject = false;
    size_t at = 0;
};

std::string ColumnName(const StructureTypeProfile& type, int kind, int cell)
{
    const TextList block = type.TableHeadingBlock[static_cast<size_t>(kind)];
    const size_t first = kind <= PropertyTable ? 3 : 2;   // past the title, the count label and a row-number heading
    const size_t index = first + static_cast<size_t>(cell - 1);
    return index < block.size() ? Cp437ToUtf8Text(std::string(block[index])) : std::to_string(cell);
}

std::string Where(const StructureTypeProfile& type, int kind, int row, int cell, int16_t loadCase = 0)
{
    std::string where = Cp437ToUtf8Text(std::string(type.TableHeadingBlock[static_cast<size_t>(kind)][0]));
    if (loadCase > 0) where += " of load case " + std::to_string(loadCase);
    where += " row " + std::to_string(row);
    if (cell > 0) where += " cell " + std::to_string(cell) + " (" + ColumnName(type, kind, cell) + ")";
    return where;
}

// The fields of a row of each table, and what a row of it is.
struct RowFields {
    const char* number;   // tables 0..2: the row's number; 3..5: the key cell, cell 1
    const char* cells;    // the list of the other cells
    const char* what;
};

RowFields FieldsOf(int kind)
{
    switch (kind) {
        case CoordinateTable: return {"node", "cells", "a node"};
        case ElementTable: return {"element", "ratios", "an element"};
        case PropertyTable: return {"property", "cells", "a property"};
        case SupportTable: return {"node", "cells", "a support"};
        case ElementLoadTable: return {"element", "cells", "an element load"};
        default: return {"node", "cells", "a node load"};
    }
}

// An element's cells 1..4 have names of their own: the cell a field
// names, 0 for none.
int ElementCell(const std::string& key)
{
    constexpr const char* names[] = {"node1", "node2", "property", "family"};
    for (int c = 0; c < 4; ++c)
        if (key == names[c]) return c + 1;
    return 0;
}

// The table being read: which, where it goes, and how it is named.
struct TableState {
    int kind = 0;
    bool numbered = false;   // tables 0..2: the row number is the row's place
    int16_t loadCase = 0;
    size_t limit = 0;        // rows the programs hold
    std::vector<int64_t> at;   // its place in the order of the reading
    std::string what, path;    // "load case 2 nodeLoads", "loadCases/0/nodeLoads"
    CellRows* rows = nullptr;  // null: read and dropped (a load case past the last)
    int columns = 0, first = 1, count = 0;   // cells; the list's first cell and its length
    RowFields fields{};
};

// The row being read.
struct RowState {
    size_t index = 0;
    std::vector<std::string> texts;
    bool numberRight = false;
    std::array<bool, 5> given{};   // the key cell or cells 1..4; [0]: the list of cells
    size_t listed = 0;             // cells in the list so far
    // A property's shear areas and modulus as given (each 0 when not a
    // number above 0), and which of them were given at all.
    ShearAreas shear;
    bool areas = false, areasObject = false, modulus = false;
};

class ModelReading final : public nlohmann::json_sax<Json> {
public:
    ModelReading(JobModel& result, const StructureTypeProfile* profile) : result_(result), profile_(profile) {}
    // A run of table's rows alone, given as a list: its first row is row
    // firstRow (from 0) of the table.
    ModelReading(JobModel& result, const StructureTypeProfile* profile, const TableState& table, size_t firstRow)
        : result_(result), profile_(profile), table_(table), rowsOnly_(true), firstRow_(firstRow)
    {
    }

    // The first key given twice, with its path; empty when none was.
    const std::string& Twice() const { return twice_; }
    const Fault& Refusal() const { return refusal_; }
    const Fault& PastCapacity() const { return pastCapacity_; }
    // The rows of the last table closed.
    size_t RowsRead() const { return rowsRead_; }

    // The text read is the model with the rows of spans taken out, read
    // apart: each table opened takes the next span, which must be its own.
    void TakeRowsFrom(const std::vector<TableSpan>& spans) { spans_ = &spans; }
    // Whether every span was taken by its table, whose state it keeps.
    bool SpansAgree() const { return spans_ != nullptr && spansAgree_ && spanTables_.size() == spans_->size(); }
    const TableState& SpanTable(size_t span) const { return spanTables_[span]; }
    // The rows of the table of span read apart, with their faults of capacity.
    void JoinRows(size_t span, size_t rows, const Fault& past)
    {
        table_ = spanTables_[span];
        if (past.Found) Past(Place(past.At), std::string(past.Text));
        TableEnd(rows);
    }

    bool null() override { return Scalar(Value{}); }
    bool boolean(bool) override
    {
        Value v;
        v.kind = Value::Boolean;
        return Scalar(v);
    }
    bool number_integer(number_integer_t n) override
    {
        Value v;
        v.kind = Value::Integer;
        v.integer = n;
        return Scalar(v);
    }
    bool number_unsigned(number_unsigned_t n) override
    {
        Value v;
        v.kind = Value::Unsigned;
        v.whole = n;
        return Scalar(v);
    }
    bool number_float(number_float_t x, const string_t&) override
    {
        Value v;
        v.kind = Value::Real;
        v.real = x;
        return Scalar(v);
    }
    bool string(string_t& s) override
    {
        Value v;
        v.kind = Value::Text;
        v.text = &s;
        return Scalar(v);
    }
    bool binary(binary_t&) override { return Scalar(Value{}); }
    bool start_object(size_t) override { return Open(true); }
    bool start_array(size_t) override { return Open(false); }
    bool end_object() override { return Close(); }
    bool end_array() override { return Close(); }
    bool key(string_t& key) override
    {
        const Frame& object = open_.back();
        if (twice_.empty())
            for (size_t k = object.keys; k < keys_.size(); ++k)
                if (keys_[k] == key) twice_ = Path() + key;
        keys_.push_back(key);
        return true;
    }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    JobModel& result_;
    const StructureTypeProfile* profile_;
    std::vector<Frame> open_;
    std::vector<std::string> keys_;   // of every open object, the innermost last
    std::string twice_;
    Fault refusal_, pastCapacity_;
    TableState table_;
    RowState row_;
    size_t entry_ = 0;   // of loadCases or nodeMasses
    bool caseRight_ = false;
    std::array<bool, 9> viewGiven_{};   // centre and the eight numbers
    size_t centreCount_ = 0;
    bool massNode_ = false, massMass_ = false;
    NodeMass mass_;
    bool rowsOnly_ = false;
    size_t firstRow_ = 0, rowsRead_ = 0;
    const std::vector<TableSpan>* spans_ = nullptr;
    std::vector<TableState> spanTables_;
    bool spansAgree_ = true;

    void Fail(Place&& at, std::string&& text) { refusal_.Offer(std::move(at), std::move(text)); }
    // A fault of a model past the programs' capacity, which a read at any
    // size takes.
    void Past(Place&& at, std::string&& text) { pastCapacity_.Offer(std::move(at), std::move(text)); }

    // The path of the innermost open object, with a trailing "/" unless it
    // is the model itself.
    std::string Path() const
    {
        std::string path;
        for (size_t k = 1; k < open_.size(); ++k)
            path += (open_[k].inObject ? keys_[open_[k].at] : std::to_string(open_[k].at)) + "/";
        return path;
    }

    // The field a value of the innermost object is given for.
    const std::string& Key() const { return keys_.back(); }

    bool Scalar(const Value& v)
    {
        Take(v);
        if (!open_.empty() && !open_.back().object) ++open_.back().elements;
        return true;
    }

    bool Open(bool object)
    {
        Value v;
        v.kind = object ? Value::Object : Value::Array;
        Frame next;
        next.role = Take(v);
        next.object = object;
        next.keys = keys_.size();
        if (!open_.empty()) {
            Frame& parent = open_.back();
            next.inObject = parent.object;
            next.at = parent.object ? keys_.size() - 1 : parent.elements++;
        }
        open_.push_back(next);
        return true;
    }

    bool Close()
    {
        const Frame closed = open_.back();
        End(closed);
        if (closed.object) keys_.resize(closed.keys);
        open_.pop_back();
        return true;
    }

    // The role of the value v (for an object or array, the role it is read
    // in), v being taken where it stands.
    Role Take(const Value& v)
    {
        if (open_.empty() && rowsOnly_) return v.kind == Value::Array ? Role::Table : Role::Skip;
        if (open_.empty()) return v.kind == Value::Object && profile_ != nullptr ? Role::Root : Role::Skip;
        const Frame& in = open_.back();
        switch (in.role) {
            case Role::Root: return RootField(v);
            case Role::Header: return HeaderField(v);
            case Role::View: return ViewField(v);
            case Role::Centre: return CentreValue(v, in.elements);
            case Role::Units: return UnitField(v);
            case Role::Table: return RowValue(v, in.elements);
            case Role::Row: return RowField(v);
            case Role::Cells: return CellValue(v, in.elements);
            case Role::Shear: return ShearField(v);
            case Role::LoadCases: return CaseValue(v, in.elements);
            case Role::LoadCase: return CaseField(v);
            case Role::Masses: return MassValue(v, in.elements);
            case Role::Mass: return MassField(v);
            case Role::Skip: break;
        }
        return Role::Skip;
    }

    void End(const Frame& closed)
    {
        switch (closed.role) {
            case Role::View: ViewEnd(); break;
            case Role::Centre:
                if (centreCount_ != 3) Fail({{HeaderSection, 6, 1}}, "header.view.centre: not three numbers");
                break;
            case Role::Table:
                rowsRead_ = closed.elements;
                if (!rowsOnly_) TableEnd(closed.elements);
                break;
            case Role::Row: RowEnd(); break;
            case Role::Cells: CellsEnd(); break;
            case Role::LoadCases: CasesEnd(closed.elements); break;
            case Role::LoadCase: CaseEnd(); break;
            case Role::Mass: MassEnd(); break;
            default: break;
        }
    }

    // --- the model itself

    Role RootField(const Value& v)
    {
        const std::string& key = Key();
        if (key == "program") return Role::Skip;   // found before the reading
        if (key == "format") {
            if (v.kind != Value::Text || *v.text != "vardo-model") Fail({{FormatSection}}, "format: not \"vardo-model\"");
            return Role::Skip;
        }
        if (key == "version") {
            if (!v.IsNumber() || v.Number() != 1.0) Fail({{VersionSection}}, "version: not 1");
            return Role::Skip;
        }
        if (key == "header") {
            if (v.kind == Value::Object) return Role::Header;
            Fail({{HeaderSection, 0}}, "header: not an object");
            return Role::Skip;
        }
        if (key == "nodes") return NumberedTable(v, NodeSection, CoordinateTable, static_cast<size_t>(NodeLimitOf(*profile_)));
        if (key == "elements") return NumberedTable(v, ElementSection, ElementTable, ElementLimit);
        if (key == "properties") return NumberedTable(v, PropertySection, PropertyTable, INT16_MAX);
        if (key == "supports") {
            return KeyedTable(v, {SupportSection}, SupportTable, 0, "supports", "supports",
                              &result_.Tables[SupportTable]);
        }
        if (key == "loadCases") {
            if (v.kind == Value::Array) return Role::LoadCases;
            Fail({{LoadCaseSection, NotAListStage}}, "loadCases: not a list");
            return Role::Skip;
        }
        if (key == "units") {
            if (v.kind == Value::Object) return Role::Units;
            Fail({{UnitSection, 0}}, "units: not an object");
            return Role::Skip;
        }
        if (key == "gravity") {
            if (!v.IsNumber() || !(v.Number() > 0.0) || !std::isfinite(v.Number()))
                Fail({{GravitySection}}, "gravity: not a number above 0");
            else result_.Gravity = v.Number();
            return Role::Skip;
        }
        if (key == "nodeMasses") {
            if (v.kind == Value::Array) return Role::Masses;
            Fail({{MassSection, 0}}, "nodeMasses: not a list");
            return Role::Skip;
        }
        Fail({{ModelFieldSection}, key}, key + ": not a field of a model");
        return Role::Skip;
    }

    // --- the header and its view

    void Text(const Value& v, int64_t stage, const char* field, size_t limit, std::string& cp437)
    {
        const std::string where = std::string("header.") + field;
        if (v.kind != Value::Text) return Fail({{HeaderSection, stage}}, where + ": not a text");
        if (!Utf8ToCp437Text(*v.text, cp437))
            return Fail({{HeaderSection, stage}}, where + ": a character outside the programs' character set");
        if (cp437.size() > limit)
            Fail({{HeaderSection, stage}}, where + ": longer than " + std::to_string(limit) + " characters");
    }

    Role HeaderField(const Value& v)
    {
        JobHeaderRecord& h = result_.Header;
        const std::string& key = Key();
        if (key == "jobName") Text(v, 2, "jobName", JobNameLimit, h.JobName);
        else if (key == "jobNumber") Text(v, 3, "jobNumber", JobNumberLimit, h.JobNumber);
        else if (key == "preparedBy") Text(v, 4, "preparedBy", PreparedByLimit, h.PreparedBy);
        else if (key == "inputUnchanged") {
            if (!v.Is(0) && !v.Is(1)) Fail({{HeaderSection, 5}}, "header.inputUnchanged: neither 0 nor 1");
            else h.InputUnchanged = static_cast<uint8_t>(v.Is(1) ? 1 : 0);
        } else if (key == "view") {
            result_.HasView = true;
            viewGiven_ = {};
            if (v.kind == Value::Object) return Role::View;
            Fail({{HeaderSection, 6, 1}}, "header.view.centre: not three numbers");
        } else {
            Fail({{HeaderSection, 1}, key}, "header/" + key + ": not a field of the header");
        }
        return Role::Skip;
    }

    static constexpr const char* ViewNumbers[] = {"scaleX", "scaleY", "modelSize", "step",
                                                  "panX",   "distance", "panY",   "angle"};

    double* ViewNumber(size_t i)
    {
        JobHeaderRecord& h = result_.Header;
        double* const fields[] = {&h.ViewScaleX, &h.ViewScaleY,   &h.ModelSize, &h.ViewStep,
                                  &h.ViewPanX,   &h.ViewDistance, &h.ViewPanY,  &h.ViewAngle};
        return fields[i];
    }

    Role ViewField(const Value& v)
    {
        const std::string& key = Key();
        if (key == "centre") {
            viewGiven_[0] = true;
            centreCount_ = 0;
            if (v.kind == Value::Array) return Role::Centre;
            Fail({{HeaderSection, 6, 1}}, "header.view.centre: not three numbers");
            return Role::Skip;
        }
        for (size_t i = 0; i < 8; ++i) {
            if (key != ViewNumbers[i]) continue;
            viewGiven_[i + 1] = true;
            if (v.IsNumber()) *ViewNumber(i) = v.Number();
            else Fail({{HeaderSection, 6, static_cast<int64_t>(i) + 2}}, "header.view." + key + ": not a number");
            return Role::Skip;
        }
        Fail({{HeaderSection, 6, 0}, key}, "header/view/" + key + ": not a field of the view");
        return Role::Skip;
    }

    Role CentreValue(const Value& v, size_t k)
    {
        ++centreCount_;
        if (!v.IsNumber()) Fail({{HeaderSection, 6, 1, static_cast<int64_t>(k)}}, "header.view.centre: not a number");
        else if (k < 3) result_.Header.ViewCentre[k] = v.Number();
        return Role::Skip;
    }

    void ViewEnd()
    {
        if (!viewGiven_[0]) Fail({{HeaderSection, 6, 1}}, "header.view.centre: not three numbers");
        for (size_t i = 0; i < 8; ++i)
            if (!viewGiven_[i + 1])
                Fail({{HeaderSection, 6, static_cast<int64_t>(i) + 2}}, std::string("header.view.") + ViewNumbers[i] + ": not a number");
    }

    // --- the units

    Role UnitField(const Value& v)
    {
        const std::string& key = Key();
        std::string* name = key == "force" ? &result_.Units.Force : key == "length" ? &result_.Units.Length : nullptr;
        if (name == nullptr) {
            Fail({{UnitSection, 1}, key}, "units/" + key + ": not a field of the units");
            return Role::Skip;
        }
        const int64_t stage = key == "force" ? 2 : 3;
        const std::string where = "units." + key;
        if (v.kind != Value::Text) {
            Fail({{UnitSection, stage}}, where + ": not a text");
        } else if (v.text->empty() || v.text->size() > UnitNameLimit || v.text->find_first_not_of(' ') == std::string::npos) {
            Fail({{UnitSection, stage}}, where + ": not a unit's name of 1 to " + std::to_string(UnitNameLimit) + " characters");
        } else {
            *name = *v.text;
        }
        return Role::Skip;
    }

    // --- the tables

    Role NumberedTable(const Value& v, Section section, int kind, size_t limit)
    {
        const std::string& key = Key();
        if (v.kind != Value::Array) {
            Fail({{section, NotAListStage}}, key + ": not a list");
            return Role::Skip;
        }
        BeginTable({section}, kind, 0, key, key, &result_.Tables[static_cast<size_t>(kind)], limit, true);
        return Role::Table;
    }

    // Tables 3..5: the node or element number is the first cell.
    Role KeyedTable(const Value& v, std::vector<int64_t> at, int kind, int16_t loadCase, const std::string& what,
                    const std::string& path, CellRows* rows)
    {
        if (v.kind != Value::Array) {
            at.push_back(NotAListStage);
            Fail({std::move(at)}, what + ": not a list");
            return Role::Skip;
        }
        BeginTable(std::move(at), kind, loadCase, what, path, rows, INT16_MAX);
        return Role::Table;
    }

    void BeginTable(std::vector<int64_t> at, int kind, int16_t loadCase, const std::string& what, const std::string& path,
                    CellRows* rows, size_t limit, bool numbered = false)
    {
        table_ = TableState{};
        table_.kind = kind;
        table_.numbered = numbered;
        table_.loadCase = loadCase;
        table_.limit = limit;
        table_.at = std::move(at);
        table_.what = what;
        table_.path = path;
        table_.rows = rows;
        table_.columns = profile_->TableColumns[static_cast<size_t>(kind)];
        table_.fields = FieldsOf(kind);
        table_.first = kind == ElementTable ? 5 : kind <= PropertyTable ? 1 : 2;
        table_.count = table_.columns - (table_.first - 1);
        if (spans_ != nullptr) TakeSpan();
    }

    void TakeSpan()
    {
        const size_t next = spanTables_.size();
        const bool inCase = open_.back().role == Role::LoadCase;
        if (next >= spans_->size() || (*spans_)[next].Key != Key() || (*spans_)[next].InLoadCase != inCase) spansAgree_ = false;
        spanTables_.push_back(table_);
    }

    void TableEnd(size_t rows)
    {
        if (rows > table_.limit) {
            Place at{table_.at, {}};
            at.At.push_back(RowCountStage);
            Past(std::move(at), table_.what + ": " + std::to_string(rows) + " rows, more than " +
                                    std::to_string(table_.limit) + " the programs can hold");
        }
    }

    Place RowPlace(int64_t stage, std::string name = {}) const
    {
        Place at{table_.at, std::move(name)};
        at.At.insert(at.At.end(), {RowsStage, static_cast<int64_t>(row_.index), stage});
        return at;
    }

    int RowNumber() const { return static_cast<int>(row_.index) + 1; }

    Role RowValue(const Value& v, size_t index)
    {
        row_ = RowState{};
        row_.index = firstRow_ + index;
        row_.texts.assign(static_cast<size_t>(table_.kind <= PropertyTable ? CellsPerRecord(table_.kind, *profile_) : table_.columns), {});
        if (v.kind == Value::Object) return Role::Row;
        RowEnd();   // every field missing
        return Role::Skip;
    }

    Role RowField(const Value& v)
    {
        const std::string& key = Key();
        const RowFields& fields = table_.fields;
        if (key == fields.number) {
            if (table_.numbered) {
                row_.numberRight = v.Is(RowNumber());
            } else {
                row_.given[1] = true;
                Cell(v, 1, row_.texts[0]);
            }
            if (v.IsContainer()) return Role::Skip;
        } else if (key == fields.cells) {
            row_.given[0] = true;
            if (v.kind == Value::Array) return Role::Cells;
            Fail(RowPlace(CellListStage(table_.first)), Where(*profile_, table_.kind, RowNumber(), 0, table_.loadCase) + ": its cells are missing");
        } else if (table_.kind == PropertyTable && key == "shearAreas") {
            row_.areas = true;
            row_.areasObject = v.kind == Value::Object;
            if (row_.areasObject) return Role::Shear;
        } else if (table_.kind == PropertyTable && key == "shearModulus") {
            row_.modulus = true;
            row_.shear.Modulus = Positive(v);
            if (v.IsContainer()) return Role::Skip;
        } else if (const int cell = table_.kind == ElementTable ? ElementCell(key) : 0; cell > 0) {
            row_.given[static_cast<size_t>(cell)] = true;
            Cell(v, cell, row_.texts[static_cast<size_t>(cell - 1)]);
        } else {
            Fail(RowPlace(UnknownFieldStage, key), table_.path + "/" + std::to_string(row_.index) + "/" + key + ": not a field of " + fields.what);
        }
        return Role::Skip;
    }

    void RowEnd()
    {
        const int row = RowNumber();
        const int kind = table_.kind;
        if (table_.numbered && !row_.numberRight)
            Fail(RowPlace(RowNumberStage), Where(*profile_, kind, row, 0) + ": its \"" + table_.fields.number + "\" must be " + std::to_string(row));
        // The cells given by name: the key cell, or an element's cells 1..4.
        const int named = kind == ElementTable ? 4 : table_.numbered ? 0 : 1;
        for (int c = 1; c <= named; ++c)
            if (!row_.given[static_cast<size_t>(c)])
                Fail(RowPlace(RowCellStage(c)), Where(*profile_, kind, row, c, table_.loadCase) + ": missing");
        if (!row_.given[0] && table_.count > 0)
            Fail(RowPlace(CellListStage(table_.first)), Where(*profile_, kind, row, 0, table_.loadCase) + ": its cells are missing");
        if (kind == PropertyTable) ShearEnd();
        if (table_.rows != nullptr) table_.rows->push_back(std::move(row_.texts));
    }

    // --- a property's shear areas: along the local axes its members bend
    // across (z in grid2d and rigid2d, y and z in rigid3d), and in rigid2d,
    // whose property has no G, the shear modulus

    static double Positive(const Value& v) { return v.IsNumber() && v.Number() > 0.0 && std::isfinite(v.Number()) ? v.Number() : 0.0; }
    int BendingPlanes() const
    {
        const PropertyCells& cells = FormulationOf(profile_->Element).Cells;
        return (cells.Iy1 > 0 ? 1 : 0) + (cells.Iz1 > 0 ? 1 : 0);
    }
    std::string ShearPath(const char* field) const { return table_.path + "/" + std::to_string(row_.index) + "/" + field; }
    // After the row's cells, in the order of the checks below.
    Place ShearPlace(int64_t check) const { return RowPlace(RowCellStage(table_.columns + 1) + check); }

    Role ShearField(const Value& v)
    {
        const std::string& key = Key();
        const bool y = key == "y" && BendingPlanes() == 2;
        if (key == "z" || y) {
            (y ? row_.shear.Y : row_.shear.Z) = Positive(v);
            return Role::Skip;
        }
        Fail(ShearPlace(2), ShearPath("shearAreas/") + key + ": not a field of the shear areas of " +
                                (BendingPlanes() == 2 ? "rigid3d" : "a plane member"));
        return Role::Skip;
    }

    void ShearEnd()
    {
        const RowState& r = row_;
        ShearAreas shear = r.shear;
        if (!r.areas && !r.modulus) return result_.Shear.push_back(shear);
        const bool hasG = FormulationOf(profile_->Element).Cells.G > 0;
        if (BendingPlanes() == 0)
            Fail(ShearPlace(0), ShearPath(r.areas ? "shearAreas" : "shearModulus") + ": a pin-jointed member has no shear to deform it");
        else if (!r.areas) Fail(ShearPlace(0), ShearPath("shearModulus") + ": given without shearAreas");
        else if (!r.areasObject) Fail(ShearPlace(1), ShearPath("shearAreas") + ": not an object");
        else if (BendingPlanes() == 2 && shear.Y == 0.0) Fail(ShearPlace(3), ShearPath("shearAreas/y") + ": not a number above 0");
        else if (shear.Z == 0.0) Fail(ShearPlace(4), ShearPath("shearAreas/z") + ": not a number above 0");
        else if (hasG && r.modulus) Fail(ShearPlace(5), ShearPath("shearModulus") + ": the property's G cell gives it");
        else if (!hasG && shear.Modulus == 0.0) Fail(ShearPlace(5), ShearPath("shearModulus") + ": not a number above 0");
        result_.Shear.push_back(shear);
    }

    Role CellValue(const Value& v, size_t i)
    {
        ++row_.listed;
        if (static_cast<int>(i) < table_.count) Cell(v, table_.first + static_cast<int>(i), row_.texts[static_cast<size_t>(table_.first - 1) + i]);
        return Role::Skip;
    }

    void CellsEnd()
    {
        if (static_cast<int>(row_.listed) != table_.count)
            Fail(RowPlace(CellListStage(table_.first)), Where(*profile_, table_.kind, RowNumber(), 0, table_.loadCase) + ": has " +
                                                            std::to_string(row_.listed) + " cells where the table has " +
                                                            std::to_string(table_.count));
    }

    // One cell as the table editor would take it: an integer as its decimal
    // text, or a text the editor lets a user type. Its place is put into
    // words only when it is refused, which a model of many thousand rows
    // cannot pay for every cell.
    void Cell(const Value& v, int cell, std::string& cp437)
    {
        const auto fail = [&](const std::string& what) {
            Fail(RowPlace(RowCellStage(cell)), Where(*profile_, table_.kind, RowNumber(), cell, table_.loadCase) + ": " + what);
        };
        cp437.clear();
        if (v.IsInteger()) {
            int64_t n = 0;
            const bool whole = v.Whole(n);
            if (!whole || n < INT16_MIN || n > INT16_MAX)
                Past(RowPlace(RowCellStage(cell)), Where(*profile_, table_.kind, RowNumber(), cell, table_.loadCase) + ": beyond the 16-bit integers");
            if (!whole || n < INT32_MIN || n > INT32_MAX) return fail("beyond the 32-bit integers");
            cp437 = std::to_string(n);
            // A number no cell could hold is kept as the number it is.
            if (cp437.size() > CellTextLimit) return;
        } else if (v.kind != Value::Text) {
            return fail("neither an integer nor a text");
        } else if (!Utf8ToCp437Text(*v.text, cp437)) {
            return fail("a character outside the programs' character set");
        }
        const std::string why = CellRefusal(table_.kind, RowNumber(), cp437);
        if (!why.empty()) fail("the table editor does not take \"" + Cp437ToUtf8Text(cp437) + "\": " + why);
    }

    // --- the load cases

    int16_t CaseNumber() const { return static_cast<int16_t>(entry_ + 2); }

    Role CaseValue(const Value& v, size_t index)
    {
        entry_ = index;
        caseRight_ = false;
        if (v.kind == Value::Object) return Role::LoadCase;
        CaseEnd();
        return Role::Skip;
    }

    Role CaseField(const Value& v)
    {
        const std::string& key = Key();
        const int64_t i = static_cast<int64_t>(entry_);
        const std::string path = "loadCases/" + std::to_string(entry_);
        if (key == "case") {
            caseRight_ = v.Is(CaseNumber());
            return Role::Skip;
        }
        const int16_t n = CaseNumber();
        const bool held = n <= LoadCaseLimit;
        const std::string what = "load case " + std::to_string(n);
        if (key == "elementLoads")
            return KeyedTable(v, {LoadCaseSection, RowsStage, i, 2}, ElementLoadTable, n, what + " elementLoads",
                              path + "/elementLoads", held ? &result_.ElementLoads[static_cast<size_t>(n)] : nullptr);
        if (key == "nodeLoads")
            return KeyedTable(v, {LoadCaseSection, RowsStage, i, 3}, NodeLoadTable, n, what + " nodeLoads",
                              path + "/nodeLoads", held ? &result_.NodeLoads[static_cast<size_t>(n)] : nullptr);
        Fail({{LoadCaseSection, RowsStage, i, 0}, key}, path + "/" + key + ": not a field of a load case");
        return Role::Skip;
    }

    void CaseEnd()
    {
        if (!caseRight_)
            Fail({{LoadCaseSection, RowsStage, static_cast<int64_t>(entry_), 1}},
                 "loadCases entry " + std::to_string(entry_ + 1) + ": its \"case\" must be " + std::to_string(CaseNumber()));
    }

    void CasesEnd(size_t cases)
    {
        if (cases > LoadCaseLimit - 1)
            Fail({{LoadCaseSection, RowCountStage}}, "loadCases: " + std::to_string(cases) + " cases, more than the 29 the programs hold");
        else result_.LoadCaseCount = static_cast<int16_t>(cases + 1);
    }

    // --- the masses at nodes

    std::string MassPath() const { return "nodeMasses/" + std::to_string(entry_); }

    Role MassValue(const Value& v, size_t index)
    {
        entry_ = index;
        massNode_ = massMass_ = false;
        if (v.kind == Value::Object) return Role::Mass;
        Fail({{MassSection, 1, static_cast<int64_t>(index), 0}}, MassPath() + ": not an object");
        return Role::Skip;
    }

    Role MassField(const Value& v)
    {
        const std::string& key = Key();
        int64_t node = 0;
        if (key == "node") {
            massNode_ = v.Whole(node) && node >= 1 && node <= INT32_MAX;
            if (massNode_) mass_.Node = static_cast<int32_t>(node);
        } else if (key == "mass") {
            massMass_ = v.IsNumber() && v.Number() >= 0.0 && std::isfinite(v.Number());
            if (massMass_) mass_.Mass = v.Number();
        } else {
            Fail({{MassSection, 1, static_cast<int64_t>(entry_), 1}, key}, MassPath() + "/" + key + ": not a field of a node mass");
        }
        return Role::Skip;
    }

    void MassEnd()
    {
        const int64_t i = static_cast<int64_t>(entry_);
        if (!massNode_) Fail({{MassSection, 1, i, 2}}, MassPath() + "/node: not a node number");
        if (!massMass_) Fail({{MassSection, 1, i, 3}}, MassPath() + "/mass: not a number of at least 0");
        if (massNode_ && massMass_) result_.NodeMasses.push_back(mass_);
    }
};

// The model's "program", found before the rest is read: what the tables'
// cells are, and how many, is the program's. The search stops at the field.
class ProgramSearch final : public nlohmann::json_sax<Json> {
public:
    const std::string& Program() const { return program_; }

    bool null() override { return Other(); }
    bool boolean(bool) override { return Other(); }
    bool number_integer(number_integer_t) override { return Other(); }
    bool number_unsigned(number_unsigned_t) override { return Other(); }
    bool number_float(number_float_t, const string_t&) override { return Other(); }
    bool string(string_t& s) override
    {
        if (!wanted_ || depth_ != 1) return true;
        program_ = s;
        return false;
    }
    bool binary(binary_t&) override { return Other(); }
    bool start_object(size_t) override { return Enter(); }
    bool start_array(size_t) override { return depth_ > 0 && Enter(); }
    bool end_object() override { return --depth_ > 0; }
    bool end_array() override { return --depth_ > 0; }
    bool key(string_t& key) override
    {
        wanted_ = depth_ == 1 && key == "program";
        return true;
    }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    int depth_ = 0;
    bool wanted_ = false;
    std::string program_;

    bool Other() const { return !(wanted_ && depth_ == 1); }
    bool Enter()
    {
        if (wanted_ && depth_ == 1) return false;
        ++depth_;
        return true;
    }
};

// The model's program, found before the rest is read, and the model begun
// for it; null when the program is none of the five.
const StructureTypeProfile* BeginModel(std::string_view text, JobModel& result)
{
    ProgramSearch search;
    Json::sax_parse(text.begin(), text.end(), &search);
    const StructureTypeProfile* profile = FindProfile(search.Program());
    if (profile != nullptr) {
        result.Profile = profile;
        result.Header = NewJobHeader(profile->TypeCode);
    }
    return profile;
}

// A run of the rows of one table's span, read on its own.
struct RowRun {
    size_t span = 0, begin = 0, end = 0, firstRow = 0, rows = 0;
    JobModel cells;   // its rows in Tables[0], a property's shear areas
    Fault past;
    bool clean = false;
};

std::vector<RowRun> RunsOf(const std::vector<TableSpan>& spans, size_t runBytes)
{
    std::vector<RowRun> runs;
    for (size_t s = 0; s < spans.size(); ++s) {
        const TableSpan& span = spans[s];
        size_t begin = span.Begin, firstRow = 0;
        for (const TableSpan::Cut& cut : span.Cuts) {
            if (cut.At - begin < runBytes) continue;
            runs.push_back({s, begin, cut.At, firstRow, cut.RowsBefore - firstRow, {}, {}, false});
            begin = cut.At + 1;
            firstRow = cut.RowsBefore;
        }
        runs.push_back({s, begin, span.End, firstRow, span.Rows - firstRow, {}, {}, false});
    }
    return runs;
}

void ReadRun(std::string_view text, const ModelReading& model, const StructureTypeProfile* profile, RowRun& run)
{
    TableState table = model.SpanTable(run.span);
    if (table.rows != nullptr) table.rows = &run.cells.Tables[0];
    std::string list(1, '[');
    list.reserve(run.end - run.begin + 2);
    list.append(text.substr(run.begin, run.end - run.begin));
    list.push_back(']');
    ModelReading rows(run.cells, profile, table, run.firstRow);
    run.clean = Json::sax_parse(list.begin(), list.end(), &rows) && rows.Twice().empty() && !rows.Refusal().Found &&
                rows.RowsRead() == run.rows;
    run.past = rows.PastCapacity();
}

// The model read with its tables' rows cut into runs that are read on
// several threads, and past, what a read at the programs' size would
// refuse. Only a model refused for nothing at any size is read so, and it
// is then the model the reading of the whole text gives: false for the
// least fault anywhere, or a text whose tables the scan is not sure of,
// which the whole text's reading then reads and tells of as ever.
bool ReadInRuns(std::string_view text, JobModel& result, std::string& past, const ReadingSplit& split)
{
    const int threads = split.Threads > 0 ? split.Threads : companionhost::UsableProcessors();
    if (text.size() < split.SmallestText || threads < 2) return false;
    std::vector<TableSpan> spans;
    if (!FindTableSpans(text, split.RunBytes / 4, threads, spans)) return false;
    // The model without its rows, read first for the tables' states.
    std::string rest;
    size_t from = 0;
    for (const TableSpan& span : spans) {
        rest.append(text.substr(from, span.Begin - from));
        from = span.End;
    }
    rest.append(text.substr(from));
    const StructureTypeProfile* profile = BeginModel(rest, result);
    if (profile == nullptr) return false;
    ModelReading reading(result, profile);
    reading.TakeRowsFrom(spans);
    if (!Json::sax_parse(rest.begin(), rest.end(), &reading) || !reading.Twice().empty() || reading.Refusal().Found ||
        !reading.SpansAgree())
        return false;

    std::vector<RowRun> runs = RunsOf(spans, split.RunBytes);
    OnThreads(runs.size(), threads, [&](size_t k) { ReadRun(text, reading, profile, runs[k]); });
    if (!std::all_of(runs.begin(), runs.end(), [](const RowRun& run) { return run.clean; })) return false;
    if (split.Runs != nullptr) *split.Runs = runs.size();

    for (size_t k = 0; k < runs.size();) {
        const size_t s = runs[k].span;
        const TableState& table = reading.SpanTable(s);
        if (table.rows != nullptr) table.rows->reserve(spans[s].Rows);
        Fault capacity;
        for (; k < runs.size() && runs[k].span == s; ++k) {
            RowRun& run = runs[k];
            if (table.rows != nullptr)
                std::move(run.cells.Tables[0].begin(), run.cells.Tables[0].end(), std::back_inserter(*table.rows));
            if (table.kind == PropertyTable)
                result.Shear.insert(result.Shear.end(), run.cells.Shear.begin(), run.cells.Shear.end());
            if (run.past.Found) capacity.Offer(Place(run.past.At), std::string(run.past.Text));
        }
        reading.JoinRows(s, spans[s].Rows, capacity);
    }
    past = reading.PastCapacity().Found ? reading.PastCapacity().Text : std::string();
    return true;
}

}  // namespace

bool ReadModel(std::string_view text, JobModel& result, std::string& refusal, bool anySize, std::string* programsRefusal,
               const ReadingSplit& split)
{
    result = JobModel{};
    refusal.clear();
    if (split.Runs != nullptr) *split.Runs = 0;
    std::string past;
    if (ReadInRuns(text, result, past, split)) {
        if (programsRefusal != nullptr) *programsRefusal = past;
        if (!anySize) refusal = past;
        return refusal.empty();
    }
    result = JobModel{};
    const StructureTypeProfile* profile = BeginModel(text, result);
    ModelReading reading(result, profile);
    if (!Json::sax_parse(text.begin(), text.end(), &reading)) {
        refusal = "not JSON";
        past = refusal;
    } else if (!reading.Twice().empty()) {
        refusal = reading.Twice() + ": given twice";
        past = refusal;
    } else if (profile == nullptr) {
        refusal = "program: not one of rigid3d, grid2d, rigid2d, pin3d, pin2d";
        past = refusal;
    } else {
        const Fault& fault = reading.Refusal();
        const Fault& capacity = reading.PastCapacity();
        if (fault.Found) refusal = fault.Text;
        // At the programs' size a fault of capacity is told first of two at one place.
        if (capacity.Found && (!fault.Found || !Before(fault.At, capacity.At))) past = capacity.Text;
        else past = refusal;
    }
    if (programsRefusal != nullptr) *programsRefusal = past;
    if (!anySize) refusal = past;
    return refusal.empty();
}

bool IsModelFile(const std::string& name) { return name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0; }

std::string ShearAreasPlace(const JobModel& model)
{
    for (size_t p = 0; p < model.Shear.size(); ++p)
        if (model.Shear[p].Given()) return "properties/" + std::to_string(p) + "/shearAreas";
    return {};
}
