// The built vardo companion run as a user runs it, and the example jobs
// copied for it, shared by the companion's tests.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/file_contents.h"
#include "support/temp_directory.h"

namespace test {

namespace fs = std::filesystem;

struct Outcome {
    int code = -1;
    std::string out, err;
};

// A shell command run in dir (quoted by the caller), its streams kept.
inline Outcome RunIn(const test::TempDirectory& dir, const std::string& commandLine)
{
    const std::string out = dir.File("stdout.txt"), err = dir.File("stderr.txt");
    const std::string command = "cd '" + dir.path.string() + "' && " + commandLine + " >'" + out + "' 2>'" + err + "'";
    const int status = std::system(command.c_str());
    Outcome run;
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = FileText(out);
    run.err = FileText(err);
    return run;
}

// vardo with the arguments (quoted by the caller), its streams kept.
inline Outcome Vardo(const test::TempDirectory& dir, const std::string& arguments)
{
    return RunIn(dir, "'" VARDO_COMPANION "' " + arguments);
}

inline void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

// How many times what stands in text.
inline size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// The "residual ratio" of every load case in what vardo analyse printed.
inline std::vector<double> EquilibriumRatios(const std::string& printed)
{
    static const std::regex ratio("residual ratio ([0-9.E+-]+)");
    std::vector<double> ratios;
    for (auto it = std::sregex_iterator(printed.begin(), printed.end(), ratio); it != std::sregex_iterator(); ++it)
        ratios.push_back(std::stod((*it)[1]));
    return ratios;
}

// Below which every case's residual must stand, as a ratio to its load.
constexpr double EquilibriumLimit = 1e-9;

// Whether every case printed is in equilibrium to the limit.
inline ::testing::AssertionResult InEquilibrium(const std::string& printed, double limit = EquilibriumLimit)
{
    const std::vector<double> ratios = EquilibriumRatios(printed);
    if (ratios.empty()) return ::testing::AssertionFailure() << "no equilibrium printed:\n" << printed;
    for (const double r : ratios)
        if (!(r < limit)) return ::testing::AssertionFailure() << "residual ratio " << r << ":\n" << printed;
    return ::testing::AssertionSuccess();
}

// The rows of CSV whose cells are all numbers, each by its column's name.
inline std::vector<std::map<std::string, double>> CsvNumbers(const std::string& text)
{
    std::istringstream in(text);
    std::string line, cell;
    std::vector<std::string> names;
    std::vector<std::map<std::string, double>> rows;
    while (std::getline(in, line)) {
        std::vector<std::string> cells;
        std::istringstream cellsIn(line);
        while (std::getline(cellsIn, cell, ',')) cells.push_back(cell);
        if (names.empty()) {
            names = cells;
            continue;
        }
        std::map<std::string, double> row;
        for (size_t k = 0; k < names.size() && k < cells.size(); ++k) row[names[k]] = std::stod(cells[k]);
        rows.push_back(row);
    }
    return rows;
}

struct Example {
    const char* name;
    const char* program;
    const char* job;
    int axisPoints;
};

inline const Example Examples[] = {
    {"rigid3d_FRAME", "rigid3d", "FRAME", 3}, {"grid2d_GRID", "grid2d", "GRID", 3},
    {"rigid2d_PORTAL", "rigid2d", "PORTAL", 2}, {"rigid2d_BEAM", "rigid2d", "BEAM", 2},
    {"pin3d_TOWER", "pin3d", "TOWER", 3},     {"pin2d_TRUSS", "pin2d", "TRUSS", 2},
};

// The example's job files, without their results.
inline void CopyExample(const Example& e, const fs::path& to)
{
    for (const auto& entry : fs::directory_iterator(fs::path(VARDO_SOURCE_DIR) / "examples" / e.program)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(std::string(e.job) + ".", 0) == 0 && name != std::string(e.job) + ".R1")
            fs::copy_file(entry.path(), to / name);
    }
}


}  // namespace test
