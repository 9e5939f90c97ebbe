#include "companion/results/mode_shape_output.h"

#include <cstdio>
#include <string>

#include "companion/results/results_number.h"
#include "companion/results/results_rows.h"

namespace {

double At(const LargeModel& model, const std::vector<double>& shape, size_t node, size_t j)
{
    return shape[(node - 1) * static_cast<size_t>(model.Profile->DofPerNode) + j];
}

}  // namespace

nlohmann::ordered_json ShapeJson(const LargeModel& model, const std::vector<double>& shape)
{
    const std::vector<std::string> names = ComponentNames(ResultsTable::Displacements, *model.Profile);
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (size_t node = 1; node <= model.Nodes.size(); ++node) {
        nlohmann::ordered_json row;
        row["node"] = node;
        for (size_t j = 0; j < names.size(); ++j) row[names[j]] = At(model, shape, node, j);
        rows.push_back(std::move(row));
    }
    return rows;
}

void WriteShapesCsv(const LargeModel& model, const ModeShapes& shapes, std::ostream& out)
{
    const std::vector<std::string> names = ComponentNames(ResultsTable::Displacements, *model.Profile);
    out << "mode,node";
    for (const std::string& name : names) out << "," << name;
    out << "\n";
    char text[ResultNumberSize];
    for (size_t k = 0; k < shapes.size(); ++k)
        for (size_t node = 1; node <= model.Nodes.size(); ++node) {
            out << k + 1 << "," << node;
            for (size_t j = 0; j < names.size(); ++j) out << "," << std::string(text, ResultNumber(text, At(model, *shapes[k], node, j)));
            out << "\n";
        }
}

void WriteShapesText(const LargeModel& model, const ModeShapes& shapes, std::ostream& out)
{
    const std::vector<std::string> names = ComponentNames(ResultsTable::Displacements, *model.Profile);
    char line[200];
    for (size_t k = 0; k < shapes.size(); ++k) {
        out << "\nMode " << k + 1 << " shape\n" << "  Node";
        for (const std::string& name : names) {
            std::snprintf(line, sizeof line, "  %12s", name.c_str());
            out << line;
        }
        out << "\n";
        for (size_t node = 1; node <= model.Nodes.size(); ++node) {
            std::snprintf(line, sizeof line, "%6zu", node);
            out << line;
            for (size_t j = 0; j < names.size(); ++j) {
                std::snprintf(line, sizeof line, "  %12.5E", At(model, *shapes[k], node, j));
                out << line;
            }
            out << "\n";
        }
    }
}
