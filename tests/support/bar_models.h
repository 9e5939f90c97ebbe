// Small pin2d models of bars that the tests of both sparse solvers (CHOLMOD
// in this process, MUMPS over processes) analyse alike, and the models
// either refuses before it solves.
#pragma once

#include <string>
#include <vector>

#include "support/companion_run.h"

namespace test {

// Nodes 1 to 3 along x and up, node 4 used by no element; three bars; in
// case 2 a load at node 3; held by supports (the support rows' JSON).
inline std::string Bars(const std::string& supports)
{
    return R"({"program": "pin2d",
      "nodes": [{"node": 1, "cells": ["0", "0"]}, {"node": 2, "cells": ["4", "0"]},
                {"node": 3, "cells": ["4", "3"]}, {"node": 4, "cells": ["9", "9"]}],
      "elements": [{"element": 1, "node1": 1, "node2": 2, "property": 1, "family": 1},
                   {"element": 2, "node1": 2, "node2": 3, "property": 1, "family": 1},
                   {"element": 3, "node1": 1, "node2": 3, "property": 1, "family": 1}],
      "properties": [{"property": 1, "cells": ["2.1E8", "78.5", "1E-3"]}],
      "supports": [)" + supports + R"(],
      "loadCases": [{"case": 2, "nodeLoads": [{"node": 3, "cells": ["10", "-5"]}]}]})";
}

// The bars held at node 1 alone: free to turn about it.
inline std::string TurningBars() { return Bars(R"({"node": 1, "cells": ["D", "D"]})"); }

// The bars held at node 1 and up at node 2: they stand.
inline std::string StandingBars() { return Bars(R"({"node": 1, "cells": ["D", "D"]}, {"node": 2, "cells": ["", "D"]})"); }

// One bar whose node 2 is held up by nothing but a spring of negative
// stiffness: the solution goes past a negative pivot, the load of 5 at
// node 2 moving it 5 / -1000.
inline const char* const NegativeSpringBar = R"({"program": "pin2d",
  "nodes": [{"node": 1, "cells": ["0", "0"]}, {"node": 2, "cells": ["4", "0"]}],
  "elements": [{"element": 1, "node1": 1, "node2": 2, "property": 1, "family": 1}],
  "properties": [{"property": 1, "cells": ["2.1E8", "78.5", "1E-3"]}],
  "supports": [{"node": 1, "cells": ["D", "D"]}, {"node": 2, "cells": ["", "S-1000"]}],
  "loadCases": [{"case": 2, "nodeLoads": [{"node": 2, "cells": ["", "5"]}]}]})";

// A model refused before any solution: its file, the exit code and what
// vardo says of it, once.
struct RefusedModel {
    const char* file;
    int code;
    const char* said;
};

// The standing bars with a zero property, a file that is not whole JSON,
// and a file that is not there, each written into dir (but the last).
inline std::vector<RefusedModel> WriteRefusedModels(const TempDirectory& dir)
{
    std::string zero = StandingBars();
    zero.replace(zero.find("\"78.5\""), 6, "\"0\"");
    WriteText(dir.path / "zero.json", zero);
    WriteText(dir.path / "broken.json", "{\"program\": ");
    return {{"zero.json", 2, "Zero property value (2013) Prop No 1"},
            {"broken.json", 2, "vardo: broken.json: "},
            {"missing.json", 4, "vardo: missing.json: cannot be read"}};
}

}  // namespace test
