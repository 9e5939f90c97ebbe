#include "companion/model/cell_text.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "common/pascal_text.h"
#include "host/text/cp437.h"
#include "job/table_record.h"

namespace {

constexpr std::string_view CommandLetters{"ACGILNOPRTacgilnoprt"};
// The keys the field editor puts into its text.
constexpr uint8_t FirstTypedByte = 31, LastTypedByte = 128;

const std::map<std::string, uint8_t>& Utf8Bytes()
{
    static const std::map<std::string, uint8_t> bytes = [] {
        std::map<std::string, uint8_t> m;
        // From the top down, so that a glyph two bytes share is the lower
        // byte's: the blank is 32, not the 0 that also shows as one.
        for (int b = 255; b >= 1; --b) m[hosttext::Cp437ToUtf8(static_cast<uint8_t>(b))] = static_cast<uint8_t>(b);
        return m;
    }();
    return bytes;
}

size_t Utf8Length(unsigned char lead)
{
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

std::string Cp437ToUtf8Text(const std::string& text)
{
    std::string utf8;
    for (const char c : text) utf8 += hosttext::Cp437ToUtf8(static_cast<uint8_t>(c));
    return utf8;
}

// The byte of each one-byte UTF-8 character, 0 for none: looked up once,
// as nearly every cell of a model is ASCII.
const std::array<uint8_t, 128>& AsciiBytes()
{
    static const std::array<uint8_t, 128> bytes = [] {
        std::array<uint8_t, 128> a{};
        for (int c = 0; c < 128; ++c) {
            const auto found = Utf8Bytes().find(std::string(1, static_cast<char>(c)));
            if (found != Utf8Bytes().end()) a[static_cast<size_t>(c)] = found->second;
        }
        return a;
    }();
    return bytes;
}

bool Utf8ToCp437Text(const std::string& text, std::string& cp437)
{
    cp437.clear();
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        if (lead < 0x80) {
            const uint8_t b = AsciiBytes()[lead];
            if (b == 0) return false;
            cp437.push_back(static_cast<char>(b));
            ++i;
            continue;
        }
        const size_t length = Utf8Length(lead);
        if (length == 0 || i + length > text.size()) return false;
        const auto found = Utf8Bytes().find(text.substr(i, length));
        if (found == Utf8Bytes().end()) return false;
        cp437.push_back(static_cast<char>(found->second));
        i += length;
    }
    return true;
}

namespace {

// x with decimals decimals (%.*f), or with figures significant figures
// in exponent form (%.*E), the exponent without its sign when positive and
// without leading zeros: 2.1E+08 as 2.1E8.
std::string Fixed(double x, int decimals)
{
    char text[400];
    std::snprintf(text, sizeof text, "%.*f", decimals, x);
    return text;
}
std::string Exponent(double x, int figures)
{
    char text[40];
    std::snprintf(text, sizeof text, "%.*E", figures - 1, x);
    std::string s = text;
    const size_t e = s.find('E');
    std::string power = s.substr(e + 1);
    const bool negative = power[0] == '-';
    power.erase(0, power.find_first_not_of("+-0"));
    return s.substr(0, e + 1) + (negative ? "-" : "") + (power.empty() ? "0" : power);
}

}  // namespace

std::string NumberCellText(double x)
{
    if (!std::isfinite(x)) return {};
    if (x == 0.0) return "0";
    // Every form that fits a cell, the plain ones first, each kind shortest first.
    std::vector<std::string> forms;
    for (int decimals = 0; decimals < static_cast<int>(CellTextLimit); ++decimals) forms.push_back(Fixed(x, decimals));
    for (int figures = 1; figures < static_cast<int>(CellTextLimit); ++figures) forms.push_back(Exponent(x, figures));
    std::string exact, closest;
    double closestError = HUGE_VAL;
    for (const std::string& text : forms) {
        double read = 0.0;
        if (text.size() > CellTextLimit || ValReal(text, read) != 0) continue;
        if (read == x && exact.empty()) exact = text;
        if (std::abs(read - x) < closestError) closest = text, closestError = std::abs(read - x);
    }
    return exact.empty() ? closest : exact;
}

std::string CellRefusal(int kind, int row, const std::string& cp437)
{
    if (cp437.size() > CellTextLimit) return "longer than 8 characters";
    for (const char c : cp437) {
        const auto b = static_cast<uint8_t>(c);
        if (b < FirstTypedByte || b > LastTypedByte) return "a character no key types";
    }
    const bool escaped = !cp437.empty() && cp437[0] == '\\';
    if (kind == PropertyTable && escaped) return "a backslash runs the section library";
    if (!escaped && cp437.find_first_of(CommandLetters) != std::string::npos)
        return "a command letter ends the edit";
    if (cp437 == "/" && row > 1) return "\"/\" copies the cell of the row above";
    return {};
}
