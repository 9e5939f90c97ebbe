// The screen as text: one UTF-8 line per character row of the current
// picture. Graphics cells are recognised against the 8x8 glyphs: a cell that
// is exactly one glyph in two colours (plain or inverted) shows that
// character, a single-colour cell a blank, anything else (drawing) "▒".
#pragma once

#include <string>
#include <vector>

namespace headless {

// Grid of the picture: 80 x 25 in text mode and on CGA, 80 x 43 on EGA,
// 90 x 43 on Hercules.
std::vector<std::string> ScreenLines();

}  // namespace headless
