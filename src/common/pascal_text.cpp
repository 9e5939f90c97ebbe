#include "common/pascal_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

#include "common/real6.h"

namespace {

// Significant digits taken from a double before the run time's rounding:
// about what a 6-byte real carries, with a few to spare, so that a value
// such as 0.1 * 1.25 still rounds as the decimal it stands for.
constexpr int KeptDigits = 15;

// The smallest magnitude a 6-byte real holds: 2^-128.
const double Real6Min = std::ldexp(1.0, -128);

// |x| = d1.d2d3... * 10^exponent, the digits kept without the point.
struct Decimal {
    std::string digits;
    int exponent = 0;
    bool negative = false;
};

Decimal ToDecimal(double x)
{
    Decimal d;
    d.negative = std::signbit(x) && x != 0.0;
    char buffer[40];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(x), std::chars_format::scientific, KeptDigits - 1);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    const size_t e = text.find('e');
    d.digits = std::string(1, text[0]) + std::string(text.substr(2, e - 2));
    int exponent = 0;
    std::from_chars(text.data() + e + (text[e + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    d.exponent = exponent;
    return d;
}

// Keeps count significant digits, rounding half away from zero as the run
// time does. count may be 0 (the first digit decides whether it becomes a
// 1 in the next place up) or negative (the value rounds to 0).
void RoundTo(Decimal& d, int count)
{
    if (count < 0) {
        d.digits.assign(1, '0');
        return;
    }
    const bool up = count < static_cast<int>(d.digits.size()) && d.digits[static_cast<size_t>(count)] >= '5';
    d.digits.resize(static_cast<size_t>(count), '0');
    if (up) {
        int i = count - 1;
        while (i >= 0 && d.digits[static_cast<size_t>(i)] == '9') d.digits[static_cast<size_t>(i--)] = '0';
        if (i >= 0) {
            ++d.digits[static_cast<size_t>(i)];
        } else {
            // All nines: 1 followed by zeros, one place up.
            d.digits = "1" + std::string(static_cast<size_t>(std::max(count - 1, 0)), '0');
            ++d.exponent;
        }
    }
    if (d.digits.empty()) d.digits.assign(1, '0');
}

bool AllZero(const std::string& digits) { return digits.find_first_not_of('0') == std::string::npos; }

std::string RightAligned(std::string text, int width)
{
    if (width > static_cast<int>(text.size())) text.insert(0, static_cast<size_t>(width) - text.size(), ' ');
    return text;
}

size_t SkipBlanks(std::string_view text)
{
    size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    return i;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The power of ten of a well-formed number's first significant digit, far
// enough to tell overflow from underflow.
long DecimalMagnitude(const std::string& number)
{
    const size_t e = number.find_first_of("Ee");
    const std::string mantissa = number.substr(0, e);
    long exponent = 0;
    if (e != std::string::npos) {
        const bool negative = number[e + 1] == '-';
        const char* first = number.data() + e + 1 + (negative ? 1 : 0);
        if (std::from_chars(first, number.data() + number.size(), exponent).ec != std::errc())
            exponent = std::numeric_limits<int>::max();   // only digits here: too many of them
        if (negative) exponent = -exponent;
    }
    const size_t point = std::min(mantissa.find('.'), mantissa.size());
    const size_t first = mantissa.find_first_of("123456789");
    if (first == std::string::npos) return 0;
    const long place = first < point ? static_cast<long>(point - first - 1) : -static_cast<long>(first - point);
    return place + exponent;
}

int16_t Position(size_t index) { return static_cast<int16_t>(std::min<size_t>(index + 1, 32767)); }

}  // namespace

int16_t ValInteger(std::string_view text, int16_t& value)
{
    value = 0;
    size_t i = SkipBlanks(text);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i >= text.size()) return Position(i);
    int32_t magnitude = 0;
    for (; i < text.size(); ++i) {
        if (!IsDigit(text[i])) return Position(i);
        magnitude = magnitude * 10 + (text[i] - '0');
        if (magnitude > (negative ? 32768 : 32767)) return Position(i);
    }
    value = static_cast<int16_t>(negative ? -magnitude : magnitude);
    return 0;
}

int16_t ValReal(std::string_view text, double& value)
{
    value = 0.0;
    size_t i = SkipBlanks(text);
    const size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return Position(i);
    if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i])) ++i, ++exponentDigits;
        if (exponentDigits == 0) return Position(i);
    }
    if (i < text.size()) return Position(i);
    // from_chars takes no '+' sign, in the number or before it.
    std::string number(text.substr(start));
    if (number[0] == '+') number.erase(0, 1);
    for (size_t k = 1; k < number.size(); ++k)
        if (number[k] == '+' && (number[k - 1] == 'E' || number[k - 1] == 'e')) number.erase(k, 1);
    double parsed = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), parsed);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large fails; too small is 0, as the run time underflows.
        if (DecimalMagnitude(number) > 0) return Position(text.size());
        return 0;
    }
    if (result.ec != std::errc() || std::fabs(parsed) > Real6Max) return Position(text.size());
    if (std::fabs(parsed) < Real6Min) return 0;
    value = parsed;
    return 0;
}

std::string StrReal(double x, int width)
{
    const int decimals = std::clamp(width - 7, 1, 10);
    std::string text;
    if (!std::isfinite(x)) return RightAligned(x != x ? " NAN" : (x < 0 ? "-INF" : " INF"), width);
    Decimal d = ToDecimal(x);
    int exponent = 0;
    if (x == 0.0) {
        d.digits.assign(static_cast<size_t>(decimals + 1), '0');
    } else {
        RoundTo(d, decimals + 1);
        exponent = d.exponent;
    }
    text += d.negative && !AllZero(d.digits) ? '-' : ' ';
    text += d.digits[0];
    text += '.';
    text += d.digits.substr(1);
    text += 'E';
    text += exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
    return RightAligned(text, width);
}

std::string StrFixed(double x, int width, int decimals)
{
    if (decimals < 0) return StrReal(x, width);
    if (!std::isfinite(x)) return RightAligned(x != x ? "NAN" : (x < 0 ? "-INF" : "INF"), width);
    decimals = std::min(decimals, 18);
    Decimal d = ToDecimal(x);
    if (x == 0.0) {
        d.digits = "0";
        d.exponent = 0;
    } else {
        RoundTo(d, d.exponent + 1 + decimals);
    }
    // Whole part and decimals from the kept digits, zeros beyond them.
    std::string whole, fraction;
    const int firstDigitPlace = d.exponent;   // power of ten of digits[0]
    for (int place = std::max(firstDigitPlace, 0); place >= -decimals; --place) {
        const int index = firstDigitPlace - place;
        const char digit = index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<size_t>(index)] : '0';
        (place >= 0 ? whole : fraction) += digit;
    }
    std::string text;
    if (d.negative && !AllZero(whole + fraction)) text += '-';
    text += whole;
    if (decimals > 0) text += '.' + fraction;
    return RightAligned(text, width);
}

std::string StrInt(int32_t n, int width) { return RightAligned(std::to_string(n), width); }
