// The numbers one result picture shows: a load case, a combination, or an
// envelope's maxima and minima, taken from a results file in the results
// schema (what `vardo results --format json` and `vardo analyse -o` write)
// or from an analysis in memory.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "companion/model/large_model.h"
#include "companion/results/along_tables.h"

struct LargeResults;   // companion/solve/large_analysis.h

// One set of results. Node n, component j (1..DofPerNode) at
// (n - 1) DofPerNode + j - 1; element e, end i, component k (1..ForcesPerEnd)
// at ((e - 1) 2 + i - 1) ForcesPerEnd + k - 1; end forces in local axes;
// support row b, component j at (b - 1) ForcesPerEnd + j - 1 (from an
// analysis only: none from a results file). Along holds the values along
// every member, as `vardo results --table along` and `--table extremes`
// give them; it is empty where they cannot be had (an envelope from a
// results file that holds no load cases).
struct ResultSet {
    std::string Label;   // "2", "1*1.4+2*1.6", "max", "min"
    std::vector<double> Displacements, EndForces, Reactions;
    AlongSet Along;
};

struct PictureResults {
    std::string Caption;   // "load case 2", "combination 1*1.4+2*1.6", "envelope of ..."
    bool Envelope = false;
    std::vector<ResultSet> Sets;   // one, or the maxima and then the minima
};

// What to show: one load case, one combination, or an envelope of several.
struct ResultSelection {
    int Case = 0;                            // 1..: that load case
    std::vector<std::string> Combinations;   // one: a combination; more, or Envelope: an envelope
    bool Envelope = false;
    int Stations = 21;   // equal stations along each member, ends included
};

// The selection from a results file of the model. A file that holds the
// selection as it was asked (the case, the combination, or an envelope of
// the same texts) gives it directly; one that holds every load case gives
// it combined by the programs' rules. False, with why, otherwise. The
// values along the members come from the load cases the file holds, or
// from a combination's own entry where it holds no cases.
bool ResultsFromJson(const nlohmann::json& results, const LargeModel& model, const ResultSelection& selection,
                     PictureResults& picture, std::string& refusal);

// The selection combined from the load cases of an analysis in memory.
bool ResultsFromAnalysis(const LargeResults& results, const LargeModel& model, const ResultSelection& selection,
                         PictureResults& picture, std::string& refusal);
