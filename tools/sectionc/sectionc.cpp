// sectionc: turns a readable table of rolled steel sections into the
// fixed-record section file the programs list and fill property rows from.
//
//   sectionc INPUT.csv OUTPUT
//
// The table has a header line and then one section a line:
//   name,area_cm2,<first moment>_cm4,<second moment>_cm4,j_cm4
// The first moment is the one the property row takes as its major-axis
// value, so it must not be smaller than the second.
//
// Each section becomes one 202-byte record: the name as a length-prefixed
// string in bytes 0..15, then 31 six-byte reals of which four are filled
// (area at 106, the two second moments at 112 and 118, the torsion constant
// at 196) and the rest left zero. An all-zero record closes the list. Any
// row that would not survive the trip (a name the list cannot show, a value
// that is not a positive number, more sections than the list holds) stops
// the build with its line number, so a bad table never reaches the data
// files.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/real6.h"

namespace {

constexpr int RecordSize = 202;
constexpr int NameField = 16;
constexpr std::size_t ShownNameLength = 13;   // what the list shows of a name
constexpr std::size_t MaxSections = 512;      // what the list holds
constexpr int AreaOffset = 106;
constexpr int FirstMomentOffset = 112;
constexpr int SecondMomentOffset = 118;
constexpr int TorsionOffset = 196;

using Record = std::array<uint8_t, RecordSize>;

[[noreturn]] void Fail(const std::string& where, int line, const std::string& what) {
    std::cerr << where << ":" << line << ": " << what << "\n";
    std::exit(1);
}

std::vector<std::string> SplitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, ',')) fields.push_back(field);
    if (!line.empty() && line.back() == ',') fields.emplace_back();
    return fields;
}

double PositiveNumber(const std::string& text, const std::string& where, int line,
                      const std::string& what) {
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || value <= 0.0)
        Fail(where, line, what + " is not a positive number: \"" + text + "\"");
    return value;
}

void PutReal(Record& record, int offset, double value, const std::string& where, int line) {
    Real6 bytes{};
    if (!DoubleToReal6(value, bytes)) Fail(where, line, "value out of the file's real range");
    std::copy(bytes.begin(), bytes.end(), record.begin() + offset);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: sectionc INPUT.csv OUTPUT\n";
        return 1;
    }
    const std::string input = argv[1];
    const std::string output = argv[2];
    std::ifstream in(input);
    if (!in) {
        std::cerr << "sectionc: cannot read " << input << "\n";
        return 1;
    }

    std::vector<Record> records;
    std::set<std::string> names;
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::vector<std::string> fields = SplitFields(line);
        if (fields.size() != 5) Fail(input, lineNumber, "expected 5 fields");
        if (lineNumber == 1) {
            if (fields[0] != "name" || fields[1] != "area_cm2" || fields[4] != "j_cm4")
                Fail(input, lineNumber, "header must be name,area_cm2,...,...,j_cm4");
            continue;
        }
        const std::string& name = fields[0];
        if (name.empty() || name.size() > ShownNameLength)
            Fail(input, lineNumber, "name must have 1 to 13 characters");
        for (char c : name)
            if (c < 0x21 || c > 0x7E) Fail(input, lineNumber, "name holds a character the list cannot show");
        if (!names.insert(name).second) Fail(input, lineNumber, "duplicate name " + name);
        const double area = PositiveNumber(fields[1], input, lineNumber, "area");
        const double first = PositiveNumber(fields[2], input, lineNumber, "first moment");
        const double second = PositiveNumber(fields[3], input, lineNumber, "second moment");
        const double torsion = PositiveNumber(fields[4], input, lineNumber, "torsion constant");
        if (first < second) Fail(input, lineNumber, "first moment is smaller than the second");

        Record record{};
        static_assert(ShownNameLength < NameField);
        record[0] = static_cast<uint8_t>(name.size());
        for (std::size_t i = 0; i < name.size(); ++i) record[1 + i] = static_cast<uint8_t>(name[i]);
        PutReal(record, AreaOffset, area, input, lineNumber);
        PutReal(record, FirstMomentOffset, first, input, lineNumber);
        PutReal(record, SecondMomentOffset, second, input, lineNumber);
        PutReal(record, TorsionOffset, torsion, input, lineNumber);
        records.push_back(record);
        if (records.size() > MaxSections) Fail(input, lineNumber, "more than 512 sections");
    }
    if (lineNumber == 0) Fail(input, 0, "empty table");
    records.push_back(Record{});   // the all-zero record that ends the list

    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    if (!out) {
        std::cerr << "sectionc: cannot write " << output << "\n";
        return 1;
    }
    for (const Record& record : records)
        out.write(reinterpret_cast<const char*>(record.data()), RecordSize);
    if (!out) {
        std::cerr << "sectionc: write failed on " << output << "\n";
        return 1;
    }
    return 0;
}
