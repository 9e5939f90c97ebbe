// The current element as the analysis sees it: its row, section, end
// co-ordinates, length and local axes, and its stiffness.
#pragma once

#include <array>
#include <cstdint>

#include "analysis/element_formulation.h"
#include "job/element_data.h"

// Reads element e of the job (end nodes, property, end stiffness ratios),
// its section and end co-ordinates into the programs' ElementWork and works
// out the length and the local axes. Read errors go to ReportError.
void ElementGeometry(int16_t e);

// The part of ElementGeometry that reads nothing: the end stiffness ratios
// from the element row's ratio cells (1-based) and the length and local
// axes from the end co-ordinates, the section already in w.
void ElementShape(ElementWorkState& w, const std::array<double, EndStiffnessRatioLimit + 1>& ratioCells,
                  const EndPoints& ends);

// The stiffness triangle of the element in w in global axes into its
// ElementBlock[1..T], without any support terms.
void ElementStiffness(ElementWorkState& w);
