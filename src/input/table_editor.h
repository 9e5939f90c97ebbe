// The one editor all six input tables are typed into: a window onto the
// table's file, a few 8-character columns wide, scrolling both ways; every
// accepted cell goes straight to the file.
#pragma once

#include <cstdint>

#include "profiles/profiles.h"

// Edits the table of kind t (the open file of that kind in JobFiles) in the
// window T, L, B, R under the heading block H; N is the table's row count in
// the job header, updated in place. Returns on ESC or on one of the load-case
// editor's letters "N", "P", "T", "O", which it leaves in Screen.LastKey.
// Tables 0..3 push their own window; the caller pops it. The load tables
// draw into the window the load-case editor has already pushed.
void EditTable(int16_t t, int16_t T, int16_t L, int16_t B, int16_t R, TextList H, int16_t& N);

// The most rows table t may hold: the point tables of the drawing bound the
// nodes, the element order bounds the elements, and a 16-bit count the rest.
int16_t TableRowLimit(int16_t t);
