/*
 * Turns the text of a key script into a list of items in one pass from left to right.
 * ParseKeyScript goes by the next character: an angle bracket opens a word for ParseWord, a brace
 * is offered to ParseCommand, line breaks are skipped, and other bytes become plain keys.
 * ParseCommand returns false both for a brace that is no command and for a broken command, and the
 * error text tells the two apart. The first error ends the parse.
 */
#include "host/headless/key_script.h"

#include <array>
#include <cctype>
#include <string_view>

namespace headless {

namespace {

// extended chooses the kind of item made: ExtendedKey, with a scan code in code, or Key, with a
// character byte.
struct NamedKey {
    std::string_view name;
    bool extended;
    uint8_t code;
};

// The size must match the number of entries. A larger one would leave entries with empty names at
// the end, and <> would match them. Names are compared whole and with their case.
constexpr std::array<NamedKey, 20> NamedKeys = {{
    {"Enter", false, 13},    {"Esc", false, 27},      {"Tab", false, 9},
    {"Bksp", false, 8},      {"Ctrl-G", false, 7},    {"Ctrl-V", false, 22},
    {"lt", false, '<'},      {"F1", true, 59},        {"Up", true, 72},
    {"Down", true, 80},      {"Left", true, 75},      {"Right", true, 77},
    {"Home", true, 71},      {"End", true, 79},       {"PgUp", true, 73},
    {"PgDn", true, 81},      {"Ins", true, 82},       {"Del", true, 83},
    {"Ctrl-PgUp", true, 132}, {"Ctrl-PgDn", true, 118},
}};

struct NamedButton {
    std::string_view name;
    ScriptItem::Kind kind;
    bool down;
};

// Down and up are separate items, so a click takes two words in the script and the button stays
// held for whatever stands between them.
constexpr std::array<NamedButton, 4> NamedButtons = {{
    {"LeftDown", ScriptItem::Kind::LeftButton, true},
    {"LeftUp", ScriptItem::Kind::LeftButton, false},
    {"RightDown", ScriptItem::Kind::RightButton, true},
    {"RightUp", ScriptItem::Kind::RightButton, false},
}};

// A non-negative decimal pixel co-ordinate at the front of rest.
bool TakeNumber(std::string_view& rest, int& value) {
    size_t digits = 0;
    while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
    // Five digits at most keep the value within 99999, so std::stoi cannot overflow.
    if (digits == 0 || digits > 5) return false;
    value = std::stoi(std::string(rest.substr(0, digits)));
    // rest moves past the digits but not past what follows, which the caller has to check.
    rest = rest.substr(digits);
    return true;
}

// "Mouse X Y".
bool ParseMouse(std::string_view word, ScriptItem& item) {
    constexpr std::string_view prefix = "Mouse ";
    if (word.substr(0, prefix.size()) != prefix) return false;
    std::string_view rest = word.substr(prefix.size());
    int x = 0, y = 0;
    // For "Mouse 12 34", rest is "12 34" here and " 34" after the first number. One space is taken
    // off, and the second number must use up the remainder, so two spaces or a trailing character
    // fail.
    if (!TakeNumber(rest, x) || rest.empty() || rest[0] != ' ') return false;
    rest = rest.substr(1);
    if (!TakeNumber(rest, y) || !rest.empty()) return false;
    // item is filled in once the whole word has proved good.
    item.kind = ScriptItem::Kind::MouseMove;
    item.x = x;
    item.y = y;
    return true;
}

bool ParseWord(std::string_view word, ScriptItem& item) {
    for (const NamedKey& key : NamedKeys) {
        if (word == key.name) {
            item.kind = key.extended ? ScriptItem::Kind::ExtendedKey : ScriptItem::Kind::Key;
            item.code = key.code;
            return true;
        }
    }
    for (const NamedButton& button : NamedButtons) {
        if (word == button.name) {
            item.kind = button.kind;
            item.down = button.down;
            return true;
        }
    }
    // Tried last, as it is the one form with arguments and cannot be looked up by its whole name.
    return ParseMouse(word, item);
}

// "{screen FILE}" or "{shot FILE}" at pos; false when the brace starts
// neither (it is then typed as itself).
bool ParseCommand(const std::string& script, size_t pos, ScriptItem& item, size_t& end, std::string& error) {
    struct Command {
        std::string_view prefix;
        ScriptItem::Kind kind;
    };
    static constexpr std::array<Command, 2> Commands = {{{"{screen ", ScriptItem::Kind::Screen},
                                                         {"{shot ", ScriptItem::Kind::Shot}}};
    for (const Command& command : Commands) {
        // compare cuts the length at the end of the script, so a brace near the end simply does
        // not match.
        if (script.compare(pos, command.prefix.size(), command.prefix) != 0) continue;
        const size_t close = script.find('}', pos);
        const size_t newline = script.find('\n', pos);
        // A command must close on its own line. Without a newline, newline is npos, the largest
        // value, and the second test is false.
        if (close == std::string::npos || newline < close) {
            error = "unterminated " + std::string(command.prefix) + "...} at offset " + std::to_string(pos);
            return false;
        }
        const size_t start = pos + command.prefix.size();
        item.kind = command.kind;
        // The name runs to the first closing brace, so it cannot contain one. In "{shot a.png}" at
        // 0, start is 6 and close 11, which gives the 5 characters "a.png" and an end of 12.
        item.file = script.substr(start, close - start);
        if (item.file.empty()) {
            error = "no file named in " + std::string(command.prefix) + "} at offset " + std::to_string(pos);
            return false;
        }
        end = close + 1;
        return true;
    }
    return false;
}

}  // namespace

bool ParseKeyScript(const std::string& script, std::vector<ScriptItem>& items, std::string& error) {
    items.clear();
    error.clear();
    size_t pos = 0;
    while (pos < script.size()) {
        const char c = script[pos];
        // Line breaks just lay out the script; the Enter key has to be written <Enter>.
        if (c == '\n' || c == '\r') {
            ++pos;
            continue;
        }
        ScriptItem item;
        if (c == '<') {
            // For "<F1>" at 0, close is 3 and the word is the 3 - 0 - 1 = 2 characters between the
            // brackets.
            const size_t close = script.find('>', pos);
            const std::string_view word = close == std::string::npos
                                              ? std::string_view()
                                              : std::string_view(script).substr(pos + 1, close - pos - 1);
            if (close == std::string::npos || !ParseWord(word, item)) {
                // An unclosed word has no end to quote up to, so at most 12 characters of it are
                // shown.
                const size_t shown = close == std::string::npos ? 12 : close - pos + 1;
                error = "unknown key word \"" + script.substr(pos, shown) + "\" at offset " + std::to_string(pos) +
                        " (type <lt> for \"<\")";
                return false;
            }
            items.push_back(item);
            pos = close + 1;
            continue;
        }
        if (c == '{') {
            size_t end = pos;
            if (ParseCommand(script, pos, item, end, error)) {
                items.push_back(item);
                pos = end;
                continue;
            }
            // With no error set, the brace starts no command and is typed as a key below. This
            // relies on error having been cleared at the start.
            if (!error.empty()) return false;
        }
        item.kind = ScriptItem::Kind::Key;
        // Keys are bytes: a UTF-8 character beyond ASCII becomes several items. The cast keeps
        // such bytes in the range 128 to 255.
        item.code = static_cast<uint8_t>(c);
        items.push_back(item);
        ++pos;
    }
    return true;
}

}  // namespace headless
