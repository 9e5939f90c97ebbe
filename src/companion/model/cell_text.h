// Cell and header texts between the job files (code page 437) and the JSON
// model (UTF-8), and what the table editor lets a user type into a cell.
#pragma once

#include <string>

// The UTF-8 form of a code page 437 text.
std::string Cp437ToUtf8Text(const std::string& text);
// The code page 437 form of a UTF-8 text; false when a character has none.
bool Utf8ToCp437Text(const std::string& text, std::string& cp437);

// Why the table editor would not store text, as typed, in a cell of the
// table of kind in row (from 1); empty when it would. The editor takes up
// to 8 of the characters a key can type, ends the edit at a command letter
// unless the text begins with a backslash, runs the section library for a
// backslash in ELEM PROPS, and copies the cell above for "/".
std::string CellRefusal(int kind, int row, const std::string& cp437);

// The text a cell holds for the number x, as a user would type it: the
// shortest plain text that the programs read back as x exactly ("0.005"),
// else the shortest with an exponent ("2.1E8"),
// or, when no text of a cell's 8 characters is, x rounded to the most
// figures that fit. Empty for a value that is no real number.
std::string NumberCellText(double x);
