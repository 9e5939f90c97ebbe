// The stage lines a whole `vardo` process writes on its standard error
// ("  factorisation    0.193 s  peak    370.0 MB"), read back by the
// benchmarks that time whole processes.
#pragma once

#include <algorithm>
#include <map>
#include <regex>
#include <string>

struct StageLine {
    double Seconds = 0.0, PeakMB = 0.0;
};

// Each stage's figures by its name, as standard error (err) tells them.
inline std::map<std::string, StageLine> StageLines(const std::string& err)
{
    std::map<std::string, StageLine> stages;
    const std::regex stage("\n  ([a-z][a-z ]*[a-z]) +([0-9.]+) s +peak +([0-9.]+) MB");
    for (auto it = std::sregex_iterator(err.begin(), err.end(), stage); it != std::sregex_iterator(); ++it)
        stages[(*it)[1]] = {std::stod((*it)[2]), std::stod((*it)[3])};
    return stages;
}

// The solver's own share of a run: its ordering, factorisation and solution.
inline StageLine SolverShare(const std::map<std::string, StageLine>& stages)
{
    StageLine share;
    for (const char* name : {"ordering", "factorisation", "solution"})
        if (const auto found = stages.find(name); found != stages.end()) {
            share.Seconds += found->second.Seconds;
            share.PeakMB = std::max(share.PeakMB, found->second.PeakMB);
        }
    return share;
}
