// The combined results on the screen: displacements, member forces and
// reactions in one scrolling window, 14 rows and 4 columns of 12 characters
// at a time, Ctrl-PgDn and Ctrl-PgUp going from one table to the next.
#pragma once

#include <cstdint>
#include <vector>

#include "profiles/profiles.h"

// Where a table stands in its window: the window's top row, the screen
// column of its first data column, and the first shown row and column
// (from 1), which DrawResultGrid keeps in range.
struct ResultTableView {
    int16_t top = 0;
    int16_t firstColumn = 0;
    int16_t firstRow = 1;
    int16_t firstDataColumn = 1;
};

// The window until ESC.
void ShowResultTables();

// The headings and values of the shown part of a table of rows x columns
// values, data[columns * (row - 1) + column] (entry 0 unused). A move right
// beyond the last four columns is taken back and draws nothing.
void DrawResultGrid(ResultTableView& view, int16_t rows, int16_t columns, TextList headings,
                    const std::vector<double>& data);

// The screen column of the first data column of a window from left to right
// whose labels take labelWidth columns: the 12-character columns centred in
// the space that is left.
int16_t FirstDataColumn(int16_t left, int16_t right, int16_t labelWidth);
