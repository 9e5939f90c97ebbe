// Pictures of a model of any size and of its results: the structure with
// its supports and the loads of one load case, the deflected shape, or the
// diagram of one end-force component, fitted to a sheet, with a title, the
// units in every label and a key. The same drawing goes to SVG text (every
// label a <text> element) or onto any cairo context (PDF, PNG, or a surface
// of the caller's).
#pragma once

#include <cairo.h>

#include <ostream>
#include <string>
#include <vector>

#include "companion/draw/picture_results.h"
#include "companion/model/large_model.h"

struct DrawOptions {
    // The sheet, in its own units: points for SVG and PDF, pixels for PNG.
    double Width = 842, Height = 595;   // A4 landscape
    // The axonometric view of the 3D types and the grid, in degrees: the
    // structure turned about the vertical axis, and the eye raised above
    // the horizontal. Plane frames and trusses are drawn in their x-z plane.
    double Azimuth = 30, Elevation = 25;
    bool NodeLabels = false, ElementLabels = false;
    int LoadCase = 0;       // its loads are drawn; 0: none
    // With results: the component of the diagram (DiagramComponents), or
    // empty for the deflected shape.
    std::string Diagram;
    int ValueLabels = 20;   // the largest values of a result labelled
    // SVG: a whole document with its XML declaration, or only the <svg>
    // element, to be placed inside an HTML page.
    bool Standalone = true;
};

// The components a diagram can show in the model's structure type: the
// end-force names without their end number ("Fx", "Fz", "My" ...).
std::vector<std::string> DiagramComponents(const StructureTypeProfile& profile);

// Empty, or why the options cannot be drawn for the model (a diagram of a
// component the type does not have, a load case it does not have, a sheet
// too small).
std::string DrawingRefusal(const LargeModel& model, const PictureResults* results, const DrawOptions& options);

// The picture as SVG, written to out as it is drawn. results may be null.
void DrawSvg(const LargeModel& model, const PictureResults* results, const DrawOptions& options, std::ostream& out);

// The picture on cr, the sheet from (0, 0) to (Width, Height) in cr's user
// units; cr's state is restored afterwards.
void DrawOnCairo(const LargeModel& model, const PictureResults* results, const DrawOptions& options, cairo_t* cr);
