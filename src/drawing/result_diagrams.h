// The pictures of the current combination: the deflected shape and the
// diagram of one end-force component along every element, each with its
// side menu, on the screen and to the printer or the plotter.
#pragma once

// "<D>eflc pic ": the deflected shape until ESC.
void DeflectionPlotMenu();
// "<S>tress pic": the force diagram until ESC.
void ForceDiagramMenu();
