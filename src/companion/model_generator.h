// Regular models of any size as JSON (schemas/model.schema.json, counts
// unbounded): a rigid space frame of storeys over a square grid of bays, a
// rigid plane frame of storeys and bays, and a plane Pratt truss of panels,
// for users and the benchmarks to analyse on the sparse solver.
#pragma once

#include <nlohmann/json.hpp>

enum class GeneratedKind { SpaceFrame, PlaneFrame, Truss };

struct GeneratorRequest {
    GeneratedKind Kind = GeneratedKind::SpaceFrame;
    int Storeys = 10;    // a truss: its panels
    int Bays = 3;        // a space frame: bays each way
    int LoadCases = 2;   // load case 1, the self weight, included
};

// Bays 6 m wide, storeys 3.5 m high, truss panels 4 m by 4 m; steel
// sections in kN and m. The base is fixed (the truss pinned at one end and
// on rollers at the other). Case k >= 2 loads the beams with k kN/m down and
// the top floor sideways with k kN (the truss: k x 10 kN at every bottom
// node).
nlohmann::ordered_json GenerateModel(const GeneratorRequest& request);

// How many members the request gives.
long long GeneratedMembers(const GeneratorRequest& request);
