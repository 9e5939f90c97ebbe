// Section files hold one 202-byte record per section: the name, and 31 reals
// of which only the area, the two second moments and the torsion constant are
// read. An all-zero record (a name starting with byte 0) ends the list.
#include "input/steel_sections.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string>
#include <string_view>
#include <system_error>

#include "common/error_codes.h"
#include "common/record_fields.h"
#include "common/report.h"
#include "devices/display.h"
#include "files/list_picker.h"
#include "job/table_record.h"
#include "platform/pc.h"
#include "profiles/profiles.h"
#include "screen/text.h"

namespace {

constexpr size_t NameLimit = 15;        // a 16-byte length-prefixed field
constexpr size_t ShownNameLength = 13;
constexpr int AreaOffset = 106;
constexpr int FirstMomentOffset = 112;
constexpr int SecondMomentOffset = 118;
constexpr int TorsionOffset = 196;

constexpr uint8_t KeySectionFileMissing = 1;

constexpr std::array<std::string_view, 8> SuppliedTypes{"UB", "UC", "RSJ", "RSC", "RSA", "SHS", "RHS", "CHS"};
constexpr std::array<std::string_view, 3> UnsuppliedTypes{"C", "T", "USER"};

// Steel in kN and metres; the file's cm² and cm⁴ are scaled to m² and m⁴.
const std::string SteelE{"2.1E8"};
const std::string SteelG{"0.8E8"};
const std::string SteelDensity{"78.5"};
constexpr double AreaFactor = 1.0E-4;
constexpr double MomentFactor = 1.0E-8;

bool IsOneOf(std::string_view name, auto const& names)
{
    return std::find(names.begin(), names.end(), name) != names.end();
}

constexpr size_t CellCharacters = 8;

// As many significant figures as a cell holds, in the form the number
// conversion reads back: a library's 93.1 cm² is 9.310E-3 m². Str(x:8)'s
// two figures (9.3E-03) would move a frame's results by whole percents.
std::string SectionValueText(double value)
{
    if (value == 0.0) return "0";
    for (int decimals = static_cast<int>(CellCharacters) - 3; decimals >= 0; --decimals) {
        std::array<char, 40> digits{};
        const auto written =
            std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::scientific, decimals);
        if (written.ec != std::errc{}) break;
        const std::string_view scientific(digits.data(), static_cast<size_t>(written.ptr - digits.data()));
        const size_t e = scientific.find('e');
        int exponent = 0;
        const char* from = scientific.data() + e + 1;
        if (*from == '+') ++from;
        std::from_chars(from, written.ptr, exponent);
        const std::string text = std::string(scientific.substr(0, e)) + "E" + std::to_string(exponent);
        if (text.size() <= CellCharacters) return text;
    }
    const std::string text = RealText(value, static_cast<int>(CellCharacters));
    return text.empty() ? text : text.substr(1);
}

// Column headings of the property table carry padding blanks in some
// deliverables ("Density " in the plane frame); the name is what counts.
std::string_view HeadingName(std::string_view heading)
{
    while (!heading.empty() && heading.back() == ' ') heading.remove_suffix(1);
    return heading;
}

// The property table's heading block is title, count label, the row-number
// heading and then one heading per stored cell.
void SetColumn(TableRecord& row, std::string_view column, const std::string& text)
{
    const TextList headings = Profile->TableHeadingBlock[PropertyTable];
    const int cells = Profile->TableColumns[PropertyTable];
    for (int cell = 1; cell <= cells && static_cast<size_t>(2 + cell) < headings.size(); ++cell) {
        if (HeadingName(headings[static_cast<size_t>(2 + cell)]) == column) {
            SetCellText(row, cell, text);
            return;
        }
    }
}

}  // namespace

SteelSection ParseSectionRecord(const SectionRecordBytes& bytes)
{
    SteelSection section;
    section.name = GetString(bytes, 0, NameLimit);
    section.area = GetReal(bytes, AreaOffset);
    section.firstMoment = GetReal(bytes, FirstMomentOffset);
    section.secondMoment = GetReal(bytes, SecondMomentOffset);
    section.torsion = GetReal(bytes, TorsionOffset);
    return section;
}

void FillSectionRow(const SteelSection& section, TableRecord& row)
{
    SetColumn(row, "E", SteelE);
    SetColumn(row, "G", SteelG);
    SetColumn(row, "Density", SteelDensity);
    SetColumn(row, "A", SectionValueText(section.area * AreaFactor));
    SetColumn(row, "Ix", SectionValueText(section.torsion * MomentFactor));
    SetColumn(row, "Iy1", SectionValueText(section.firstMoment * MomentFactor));
    SetColumn(row, "Iz1", SectionValueText(section.secondMoment * MomentFactor));
}

void RunSectionCommand(const std::string& text, TableRecord& row, std::string& cellText)
{
    std::string type = text.substr(text.empty() ? 0 : 1);
    for (char& c : type)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    if (IsOneOf(type, SuppliedTypes))
        PickSteelSection(type, row, cellText);
    else if (IsOneOf(type, UnsuppliedTypes))
        ReportError(ChoiceNotAvailable, "");
}

void PickSteelSection(const std::string& type, TableRecord& row, std::string& cellText)
{
    FileNames.Clear();
    pc::DosFile file;
    if (pc::FileReset(file, Display.HomeDirectory + "STEEL." + type, SectionRecordSize, true) != pc::IoOk) {
        ReportError(SectionFileMissing, "");
        cellText.clear();
        Screen.LastKey = KeySectionFileMissing;
        return;
    }

    // The list ends at the first record whose name starts with byte 0, at
    // the end of the file, or when the name table is full.
    int32_t records = 0;
    ReportError(pc::FileSize(file, records), "");
    int count = 0;
    SectionRecordBytes bytes{};
    while (count < records && count < FileNameCapacity) {
        const int16_t code = pc::FileRead(file, bytes.data(), 1);
        if (code != pc::IoOk) {
            ReportError(code, "");
            break;
        }
        if (bytes[1] == 0) break;
        FileNames.names[static_cast<size_t>(count)] = GetString(bytes, 0, NameLimit).substr(0, ShownNameLength);
        ++count;
    }

    int16_t choice = -1;
    ListPicker(type + " Steel Sections", static_cast<int16_t>(count - 1), choice);
    if (choice >= 0 && choice < count) {
        int16_t code = pc::FileSeek(file, choice);
        if (code == pc::IoOk) code = pc::FileRead(file, bytes.data(), 1);
        if (code == pc::IoOk)
            FillSectionRow(ParseSectionRecord(bytes), row);
        else
            ReportError(code, "");
    }
    const uint8_t key = Screen.LastKey;
    ReportError(pc::FileClose(file), "");
    Screen.LastKey = key;
}
