// vardo buckling: the elastic buckling of a job or a JSON model, read into
// memory, under one combination of its load cases: the lowest load factors
// of the combination's first-order axial forces and their mode shapes, as
// JSON, CSV or text.
#pragma once

#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "companion/solve/elastic_buckling.h"

struct BucklingRequest {
    std::string Input;         // JOB or MODEL.json
    std::string Combination;   // the results menu's text, 1*1.4+2*1.6
    int Count = DefaultBucklingModeCount;
    std::string Format = "json";
    std::string Table = "modes";   // csv and text: modes or shapes
    std::string ToFile;            // empty: standard output
};

// The command's options on the command line, read into request.
CLI::App* AddBucklingCommand(CLI::App& app, BucklingRequest& request);

int BucklingCommand(const BucklingRequest& request, std::ostream& out);
