// What the commands that solve a model in memory tell on standard error:
// the findings of the solution and the figures of its stages.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "companion/model/large_model.h"
#include "companion/solve/large_analysis.h"

// The findings answered as the programs' reports are, each error on a line
// naming input (a failed pivot with its node and component), then the
// figures of the stages.
void TellSolution(const std::string& input, const ModelFindings& findings, const FailedFreedom& failed,
                  const std::vector<StageFigures>& stages);
// The figures of a stage of the command's own (reading, writing) that
// began at started.
void TellStage(const std::string& name, std::chrono::steady_clock::time_point started);
// The warning, once before a factorisation, that the user's
// OPENBLAS_NUM_THREADS gives the solver every processor.
void WarnOfBlasOnEveryProcessor();
