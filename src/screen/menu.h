// Menus, one-line prompts and the field editor: every keyboard wait of the
// programs, apart from the crosshair, goes through one of these. How a call
// ended is left in Screen.LastKey (27 ESC, 13 Enter, or the key typed).
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// Keys that end a menu at once with the choice unchanged, so that a caller
// can read a view key, sign or digit typed at the menu.
constexpr std::string_view MenuExitKeys{"\x1B+,-./0123456789"};
// Letters that end a table-cell edit (field mode 1) as table commands.
constexpr std::string_view CellCommandKeys{"ACGILNOPRTacgilnoprt"};

inline bool IsKeyOf(std::string_view keys, uint8_t key)
{
    return key != 0 && keys.find(static_cast<char>(key)) != std::string_view::npos;
}

// Items are "<X>rest" texts of equal length (12 characters in the programs'
// tables); the hot letter is the second character. The menu's window is
// entry `level` of the window stack and stays up when the menu returns.
// choice is 1..count, in and out. count larger than items.size() is cut.
void Menu(int16_t level, std::string_view title, std::string_view footer, int16_t top, int16_t left,
          int16_t count, std::span<const std::string_view> items, int16_t& choice);

// Mode 0: edit answer in a field; mode 1: read one key into answer; mode 2
// and above: show text only and leave the window up for the caller to pop.
// A negative column centres the window.
void Prompt(int16_t mode, int16_t row, int16_t column, const std::string& text, std::string& answer);

// Edits text (up to 255 characters) in width cells at (row, column),
// scrolling horizontally. Mode 0 for prompts, mode 1 for table cells.
void EditField(int16_t mode, std::string& text, int16_t row, int16_t column, int16_t width);
