// vardo modes: the natural frequencies of a job or a JSON model, read into
// memory, from the mass of its members and of its nodes: per mode its
// frequency, period, shape, participation and effective mass, as JSON, CSV
// or text.
#pragma once

#include <ostream>
#include <string>

#include <CLI/CLI.hpp>

#include "companion/solve/natural_modes.h"

struct ModesRequest {
    std::string Input;          // JOB or MODEL.json
    int Count = DefaultModeCount;   // the lowest modes wanted
    bool Lumped = false;        // lumped member masses instead of consistent
    double Gravity = 0.0;       // 0: the model's, else 9.81
    std::string Format = "json";
    std::string Table = "modes";   // csv and text: modes or shapes
    std::string ToFile;            // empty: standard output
};

// The command's options on the command line, read into request.
CLI::App* AddModesCommand(CLI::App& app, ModesRequest& request);

int ModesCommand(const ModesRequest& request, std::ostream& out);
