// The shapes of modes (of vibration or of buckling) written as the
// displacements table names its columns: one JSON row per node, or one
// CSV or text table of all the modes.
#pragma once

#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "companion/model/large_model.h"

// Per mode, its shape: node n, component j (1-based) at (n - 1) DofPerNode + j - 1.
using ModeShapes = std::vector<const std::vector<double>*>;

nlohmann::ordered_json ShapeJson(const LargeModel& model, const std::vector<double>& shape);
// "mode,node,dx,..." and a row per mode and node.
void WriteShapesCsv(const LargeModel& model, const ModeShapes& shapes, std::ostream& out);
// Per mode a heading "Mode k shape" and a row per node.
void WriteShapesText(const LargeModel& model, const ModeShapes& shapes, std::ostream& out);
