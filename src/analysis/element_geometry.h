// The current element as the analysis sees it: its row, section, end
// co-ordinates, length and local axes, and its stiffness.
#pragma once

#include <cstdint>

// Reads element e (end nodes, property, end stiffness ratios), its section
// and end co-ordinates into ElementWork and works out the length and the
// local axes. Read errors go to ReportError.
void ElementGeometry(int16_t e);

// The stiffness triangle of the current element in global axes into
// ElementWork.ElementBlock[1..T], without any support terms.
void ElementStiffness();
