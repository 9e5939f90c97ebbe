// vardo analyse --second-order: the second-order analysis of combinations
// of a job's or a JSON model's load cases, read into memory, with the
// results of every combination in the results schema.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "companion/commands/commands.h"

struct SecondOrderRequest {
    std::string Input;                        // JOB or MODEL.json
    std::vector<std::string> Combinations;    // the results menu's texts
    SparseRequest Output;                     // format, table and file of the results
};

// The job's own results stay as they were: a second-order result is no sum
// of its load cases.
int SecondOrderCommand(SecondOrderRequest& request, std::ostream& out);
