// Regular models of any size as JSON (schemas/model.schema.json, counts
// unbounded), one of each structure type: a rigid space frame of storeys
// over a square grid of bays, a grillage of bays by rows, a rigid plane
// frame of storeys and bays, a braced square tower (space truss) of storeys
// and a plane Pratt truss of panels, for users and the benchmarks.
#pragma once

#include <nlohmann/json.hpp>

enum class GeneratedKind { SpaceFrame, Grid, PlaneFrame, Tower, Truss };

struct GeneratorRequest {
    GeneratedKind Kind = GeneratedKind::SpaceFrame;
    int Storeys = 10;    // a grillage: its rows of bays; a truss: its panels
    int Bays = 3;        // a space frame: bays each way; a grillage: bays along a row
    int LoadCases = 2;   // load case 1, the self weight, included
};

// Bays 6 m wide, storeys 3.5 m high, tower and truss panels 4 m; steel
// sections in kN and m. The base is fixed (the grillage held down along its
// edges, the truss pinned at one end and on rollers at the other). Case
// k >= 2 loads the beams (every grillage member) with k kN/m and the top
// sideways with k kN (the truss: k x 10 kN at every bottom node).
nlohmann::ordered_json GenerateModel(const GeneratorRequest& request);

// How many members the request gives.
long long GeneratedMembers(const GeneratorRequest& request);
