// The whole model of a job as JSON (schemas/model.schema.json): its header,
// co-ordinates, elements, properties, supports and every load case, the
// cells as typed. Node, element and property numbers are integers; a cell
// that holds no integer as typed is kept as its text.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "analysis/shear_deformation.h"
#include "job/capacity_limits.h"
#include "job/job_header.h"
#include "profiles/profiles.h"

using CellRows = std::vector<std::vector<std::string>>;   // code page 437 cell texts

// The names of the units the model's numbers are in, for labels only:
// nothing is converted. kN and m unless the model names others.
struct ModelUnits {
    std::string Force = "kN", Length = "m";   // UTF-8
};

struct NodeMass {
    int32_t Node = 0;
    double Mass = 0.0;
};

// A model read from JSON and checked cell by cell, ready to be written.
struct JobModel {
    const StructureTypeProfile* Profile = nullptr;
    JobHeaderRecord Header;           // texts, flags and view; counts follow the rows
    bool HasView = false;             // the model gave the view
    std::array<CellRows, 4> Tables;   // CO-ORDS .. BOUN CONDS
    // ELEM LOADS and NODE LOADS of load cases 2..LoadCaseCount.
    std::array<CellRows, LoadCaseLimit + 1> ElementLoads, NodeLoads;
    int16_t LoadCaseCount = 1;
    ModelUnits Units;
    // For the natural frequencies only, which the job files cannot hold:
    // masses lumped at nodes (on the translations) and the acceleration
    // of gravity that turns weights into masses (0: not given).
    std::vector<NodeMass> NodeMasses;
    double Gravity = 0.0;
    // Per property row, for the analysis in memory only, which the job files
    // cannot hold: its shear areas (none given: no shear deformation).
    std::vector<ShearAreas> Shear;
};

// A file name that names a JSON model rather than a job: it ends in .json.
bool IsModelFile(const std::string& name);

// The place of the first property that gives shear areas
// ("properties/0/shearAreas"); empty when none does.
std::string ShearAreasPlace(const JobModel& model);

// The job open now, its table files open.
nlohmann::ordered_json ExportModel();

// The model of a JSON text into result, read as the text streams through
// the parser; false with the reason, naming the place, when the text is
// not JSON, gives a key twice in one object ("nodes/0/cells: given twice"),
// which a parser would take as its last, or is not a model the programs
// could have typed or has a field that schemas/model.schema.json does not
// know ("loadCases/0/nodeload: not a field of a load case"). With anySize
// the tables may have any number of rows and node, element and property
// numbers are 32-bit (a number too long for a cell is kept as its decimal
// text); programsRefusal, when given, receives what a read at the
// programs' size would refuse (empty when the job files could hold the model).
// The model names its own structure type (result.Profile); the programs'
// profile in use is neither read nor set, so that models of several types
// are read on several threads at once.
//
// A large text has its tables' rows cut into runs read on several threads,
// which split tells how; a text they find any fault in is read again whole,
// so that what is refused is told the same.
struct ReadingSplit {
    size_t SmallestText = size_t{1} << 20;   // a smaller text is read whole
    size_t RunBytes = size_t{1} << 18;       // the least text of a run of rows
    int Threads = 0;                         // 0: every usable processor
    size_t* Runs = nullptr;                  // given: the runs read, 0 when read whole
};
bool ReadModel(std::string_view text, JobModel& result, std::string& refusal, bool anySize = false,
               std::string* programsRefusal = nullptr, const ReadingSplit& split = {});
