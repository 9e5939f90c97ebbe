// The analysis driver: results file, frontal solution and the per-element
// matrices the solver assembles.
#pragma once

#include <cstdint>

#include "analysis/analysis_state.h"
#include "analysis/frontal_solver.h"
#include "analysis/member_forces.h"

// Fills ElementBlock for element e: stiffness, load vectors of every load
// case and the support terms of the nodes first appearing at e.
void ElementMatrices(int16_t e);
// The same without the support terms, which ApplySupports adds after it:
// the load vectors are then the loads the structure carries, nothing else.
void ElementLoadsAndStiffness(int16_t e);

// The analysis of the open job, its data checked: the results file created
// and pre-sized, the equations solved, the results written and the file
// closed, each step reported as it begins. ResultsValid is set only when all
// of it went well; a quit from an error report still closes the results file
// and frees WorkArea. A caller that wants to see each element's loads passes
// its own entry points around the two above.
void AnalyseJob(const SolverEntryPoints& entries = {ElementMatrices, MemberForces});

// The part of AnalyseJob that needs WorkArea allocated.
void SolveJob(const SolverEntryPoints& entries = {ElementMatrices, MemberForces});
