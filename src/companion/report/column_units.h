// The unit of a report's column in the model's units (kN and m unless the
// model names others): labels only, no number is converted.
#pragma once

#include <string>
#include <string_view>

#include "companion/model/job_model.h"

// The unit of a column by its heading (UTF-8: "x", "E", "Iy1", "δx", "Θy",
// "Fx1", "My", "Px", "ß" ...); empty for a column without one (a ratio, a
// support condition, a member load's q, whose cells are intensities or
// lengths by the load's shape).
std::string UnitOf(std::string_view heading, const ModelUnits& units);
