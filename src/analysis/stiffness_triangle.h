// The element stiffness as the packed upper triangle at the head of
// ElementBlock, entry (i, j), i <= j, at TriangleIndex(i, j).
#pragma once

#include <initializer_list>

#include "analysis/element_work.h"

// Stores the upper-triangle part of matrix row `row` from its diagonal
// onwards: values are K(row, row), K(row, row + 1), ...
void StoreUpperRow(ElementWorkState& w, int row, std::initializer_list<double> values);

