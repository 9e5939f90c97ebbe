// vardo draw: a picture of a job or a JSON model, with its supports and the
// loads of one load case, or with its results (the deflected shape or the
// diagram of one component), as SVG, PDF or PNG.
#pragma once

#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "companion/draw/drawing.h"
#include "companion/draw/picture_results.h"

struct DrawRequest {
    std::string Input;         // JOB or MODEL.json
    std::string Output;        // FILE.svg, .pdf or .png
    std::string ResultsFile;   // what vardo analyse -o wrote; empty: the job's own, or an analysis
    bool Results = false;      // draw results (also when a combination, envelope or diagram is asked)
    ResultSelection Selection;
    DrawOptions Options;
    std::string Size = "A4";   // A4, A3 or WIDTHxHEIGHT
};

// The command's options on the command line, read into request.
CLI::App* AddDrawCommand(CLI::App& app, DrawRequest& request);

int DrawCommand(DrawRequest request, std::ostream& out);
