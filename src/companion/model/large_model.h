// A model of any size held in memory for `vardo analyse` on the sparse
// solver: the cells of the JSON model (or of a job past the programs'
// capacity) turned once into numbers as the programs convert them, node,
// element and property numbers 32-bit, and the data check run over it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/element_formulation.h"
#include "analysis/supports.h"
#include "check/checked_model.h"
#include "companion/model/job_model.h"
#include "job/capacity_limits.h"
#include "job/element_data.h"
#include "job/table_record.h"

constexpr int NodeDofLimit = 6;   // rigid3d

struct LargeSupport {
    int32_t Node = 0;
    std::array<SupportCondition, NodeDofLimit + 1> Conditions{};   // components 1..DofPerNode
};

struct LargeElementLoad {
    int32_t Element = 0;
    ElementLoadRow Load;
};

struct LargeNodeLoad {
    int32_t Node = 0;
    std::array<double, NodeDofLimit + 1> Values{};   // components 1..DofPerNode
};

// What the check and the analysis of a model in memory tell of, in the
// order found: the errors and warnings the programs would report, each with
// its code and detail. The caller owns it, so that analyses on several
// threads tell each other nothing; the companion then answers them as it
// answers the programs' reports.
struct ModelFindings {
    std::vector<ErrorReport> Reports;
    void Add(int16_t code, const std::string& detail) { Reports.push_back({code, detail, {}}); }
};

struct LargeModel {
    const StructureTypeProfile* Profile = nullptr;
    std::string JobName, JobNumber;   // code page 437
    std::vector<std::array<double, 3>> Nodes;   // node n at n - 1, in the CO-ORDS cell order
    std::vector<CheckedElement> Elements;       // element e at e - 1
    std::vector<TableRecord> Properties;        // property p at p - 1
    std::vector<LargeSupport> Supports;
    int LoadCaseCount = 1;
    // Rows of load cases 2..LoadCaseCount in the order given.
    std::array<std::vector<LargeElementLoad>, LoadCaseLimit + 1> ElementLoads;
    std::array<std::vector<LargeNodeLoad>, LoadCaseLimit + 1> NodeLoads;
    ModelUnits Units;
    std::vector<NodeMass> NodeMasses;   // as the model gives them
    double Gravity = 0.0;               // 0: not given
    std::vector<ShearAreas> Shear;      // per property, as the model gives them; empty: none
};

// The numbers of model's cells.
LargeModel LargeModelOf(const JobModel& model);

// A number cell as the programs read it, 32-bit: 0 when the text holds no
// integer.
int32_t CellNumber(const std::string& text);

// The work area for element e (1-based) of the model: its section, end
// fixity, length, local axes and shear deformation.
void PrepareModelElement(const LargeModel& model, ElementWorkState& work, int32_t e);

// The programs' data check over the model read from cells, its errors and
// warnings added to findings as the check reports them (with 32-bit numbers
// in the details), and then the shear areas' own: a member with them must
// be prismatic and rigidly connected at both ends. True when it passed.
bool CheckLargeModel(const JobModel& cells, const LargeModel& model, ModelFindings& findings);
