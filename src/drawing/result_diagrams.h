// The pictures of the current combination: the deflected shape and the
// diagram of one end-force component along every element, each with its
// side menu, on the screen and to the printer or the plotter. They draw the
// result arrays and scales the results menu filled (combine/); in envelope
// mode the first sets hold the maxima and the second sets the minima.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "drawing/drawing_state.h"

// Which of the two result sets: the combination (or the maxima), or the
// minima of an envelope.
enum DiagramSet : uint8_t { FirstSet = 1, SecondSet = 2 };

// "<D>eflc pic ": the deflected shape until ESC.
void DeflectionPlotMenu();
// "<S>tress pic": the force diagram until ESC.
void ForceDiagramMenu();

constexpr std::string_view DeflectionsTitle{"Deflections"};

// The pixel offset of node n's deflected position in the given displacement
// set; (0, 0) while DeflectionMode is off.
ScreenPoint DeflectionOffset(int16_t node, DiagramSet set);
// The size of node n's deflection the value labels show.
double DeflectionValue(int16_t node, DiagramSet set);
// Fills Drawing.DeflectionOffsets from the first set, which the element
// lines and the node and element labels follow while DeflectionMode is on.
void FillDeflectionOffsets();
void DrawDeflectionPlot(DrawTarget target);
// Draws or erases the deflection numbers of the used nodes, by the toggle.
void DrawDeflectionLabels(DrawTarget target);

// Where the force diagram of element e stands off its undeformed ends, and
// the signed values drawn there (end 2 reversed), for ForceComponent.
struct ForceOffsets {
    ScreenPoint end1, end2;
    double value1 = 0.0, value2 = 0.0;
};
ForceOffsets ElementForceOffsets(int16_t element, DiagramSet set);
void DrawForceDiagram(DrawTarget target);
// Draws or erases the end-1 values of the force diagram, by the toggle.
void DrawForceLabels(DrawTarget target);
// ForceComponent, or the profile's first component while none has been
// chosen.
uint8_t ShownForceComponent();
// Its name after "Plot of " ("My1").
std::string ForceComponentName();
// "<C>hange": asks "Which force" on text row `row` where the type lets the
// component be chosen.
void ChangeForceComponent(int16_t row);

