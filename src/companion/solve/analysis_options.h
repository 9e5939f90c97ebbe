// What an analysis of a model in memory may do beyond the programs' rules;
// each default is the programs' own.
#pragma once

// Where load case 1 puts each member's weight: half at each end node, as the
// programs do, or along the member as a uniform load with its fixed-end
// forces.
enum class SelfWeightRule { Nodes, Members };

struct AnalysisOptions {
    SelfWeightRule SelfWeight = SelfWeightRule::Nodes;
};
