"""A simply supported steel beam of 6 m under 10 kN/m, in rigid2d."""
import vardo

beam = vardo.Model.from_json({
    "format": "vardo-model", "version": 1, "program": "rigid2d",
    "nodes": [{"node": n + 1, "cells": [str(3 * n), "0"]} for n in range(3)],
    "elements": [{"element": e, "node1": e, "node2": e + 1, "property": 1, "family": 1, "ratios": ["", ""]}
                 for e in (1, 2)],
    "properties": [{"property": 1, "cells": ["2.1E8", "78.5", "5E-3", "1E-4", "", "", ""]}],
    "supports": [{"node": 1, "cells": ["D", "D", "F"]}, {"node": 3, "cells": ["F", "D", "F"]}],
    "loadCases": [{"case": 2, "elementLoads": [{"element": e, "cells": ["-10", "", "", "", "", "", ""]} for e in (1, 2)]}]})
results = beam.analyse()
print("mid-span dz  %.4f m" % results.displacements(2)[1, 2])
print("reactions Rz", results.reactions(2)[:, 2])
