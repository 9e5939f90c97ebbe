// What every part of one picture shares: the model, its results, the
// options, the canvas, the fitted view and the sizes of lines and labels,
// and the few shapes (arrows, value labels) the parts draw alike.
#pragma once

#include <string>

#include "companion/draw/canvas.h"
#include "companion/draw/drawing.h"
#include "companion/draw/sheet_view.h"

namespace picture {

constexpr Colour Black{0, 0, 0};
constexpr Colour Grey{0.55, 0.55, 0.55};
constexpr Colour SupportColour{0.1, 0.1, 0.1};
constexpr Colour LoadColour{0.0, 0.45, 0.2};
constexpr Colour MaximumColour{0.8, 0.1, 0.1};
constexpr Colour MinimumColour{0.1, 0.25, 0.8};

struct Picture {
    const LargeModel& Model;
    const PictureResults* Results;
    const DrawOptions& Options;
    Canvas& Out;
    SheetView View;
    double Unit = 1;   // one point of an A4 sheet, in sheet units
    SheetBox Area;     // where the structure is fitted

    SheetPoint At(const Vector3& p) const { return View.At(p); }
    double TextSize() const { return 7.5 * Unit; }
    double SmallTextSize() const { return 6.5 * Unit; }
    double LineWidth() const { return 0.8 * Unit; }
    // The length on the sheet of the largest load arrow, diagram ordinate
    // and deflection.
    double Reach() const;
};

// The colour of the members of a family.
Colour FamilyColour(int32_t family);

// A number for a label: four significant figures, no exponent for the
// sizes a structure has.
std::string ValueText(double value);

// The unit names of the model for force, moment, intensity, length, the
// stiffness of a spring of each kind.
std::string ForceUnit(const LargeModel& model);
std::string MomentUnit(const LargeModel& model);
std::string IntensityUnit(const LargeModel& model);
std::string LengthUnit(const LargeModel& model);

// A straight arrow from tail to head, its head an open V of size head.
void Arrow(Picture& p, SheetPoint tail, SheetPoint head, Colour colour, double width, double headSize);

// p + f d, and the unit vector of d (straight down where d has no length).
SheetPoint Offset(SheetPoint p, SheetPoint d, double f);
SheetPoint UnitOf(SheetPoint d);

}  // namespace picture

namespace picture {

// The parts of a picture, each drawn over what is there.
void DrawSupports(Picture& p);
void DrawLoads(Picture& p, int loadCase);
void DrawDeflectedShape(Picture& p);
// component 1..ForcesPerEnd.
void DrawDiagram(Picture& p, int component);

}  // namespace picture
