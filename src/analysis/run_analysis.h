// The analysis driver: data check, results file, frontal solution and the
// progress window, and the per-element matrices the solver assembles.
#pragma once

#include <cstdint>

#include "analysis/analysis_state.h"

// Entry of the main menu's Analysis item.
void RunAnalysis();

// What RunAnalysis does between its window's first and last lines: the
// results file created and pre-sized, the equations solved, the results
// written and the file closed. Needs WorkArea allocated and the analysis
// window on top of the window stack.
void SolveJob();

// Fills ElementBlock for element e: stiffness, load vectors of every load
// case and the support terms of the nodes first appearing at e.
void ElementMatrices(int16_t e);
