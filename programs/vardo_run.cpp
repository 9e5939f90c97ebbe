// vardo-run: any of the five programs without a window, typing keys from a
// script and writing what the screen showed, the printer output and the
// plotter output.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "host/headless/headless_session.h"
#include "profiles/profiles.h"
#include "shell/main_program.h"

namespace {

constexpr int UsageError = 1;

void PrintUsage() {
    std::cerr << "usage: vardo-run PROGRAM [--dir DIR] [--adapter ega|cga|hercules|none] [--no-mouse]\n"
                 "                 [--keys FILE | --type TEXT] [--clock \"YYYY-MM-DD HH:MM:SS\"]\n"
                 "                 [--printer FILE] [--plotter FILE] [--screen FILE] [--shot FILE.png]\n"
                 "PROGRAM is one of rigid3d, grid2d, rigid2d, pin3d, pin2d.\n";
}

bool ParseAdapter(std::string_view name, pc::Adapter& adapter) {
    if (name == "ega") adapter = pc::Adapter::Ega;
    else if (name == "cga") adapter = pc::Adapter::Cga;
    else if (name == "hercules") adapter = pc::Adapter::Hercules;
    else if (name == "none") adapter = pc::Adapter::None;
    else return false;
    return true;
}

bool ReadWholeFile(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream contents;
    contents << file.rdbuf();
    text = contents.str();
    return true;
}

std::string InDirectory(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        PrintUsage();
        return UsageError;
    }
    const StructureTypeProfile* profile = FindProfile(argv[1]);
    if (profile == nullptr) {
        std::cerr << "vardo-run: unknown program \"" << argv[1] << "\"\n";
        PrintUsage();
        return UsageError;
    }
    headless::HeadlessOptions options;
    std::string keysFile;
    bool haveKeys = false, haveType = false, havePrinter = false, havePlotter = false;
    for (int i = 2; i < argc; ++i) {
        const std::string_view option = argv[i];
        if (option == "--no-mouse") {
            options.mouse = false;
            continue;
        }
        if (i + 1 >= argc) {
            std::cerr << "vardo-run: " << (option.substr(0, 2) == "--" ? "missing value for " : "unknown argument ")
                      << option << "\n";
            PrintUsage();
            return UsageError;
        }
        const std::string value = argv[++i];
        if (option == "--dir") options.dir = value;
        else if (option == "--adapter") {
            if (!ParseAdapter(value, options.adapter)) {
                std::cerr << "vardo-run: unknown adapter \"" << value << "\"\n";
                return UsageError;
            }
        } else if (option == "--keys") {
            keysFile = value;
            haveKeys = true;
        } else if (option == "--type") {
            options.keys = value;
            haveType = true;
        } else if (option == "--clock") options.clock = value;
        else if (option == "--printer") {
            options.printerFile = value;
            havePrinter = true;
        } else if (option == "--plotter") {
            options.plotterFile = value;
            havePlotter = true;
        } else if (option == "--screen") options.screenFile = value;
        else if (option == "--shot") options.shotFile = value;
        else {
            std::cerr << "vardo-run: unknown option " << option << "\n";
            PrintUsage();
            return UsageError;
        }
    }
    if (haveKeys && haveType) {
        std::cerr << "vardo-run: --keys and --type cannot both be given\n";
        return UsageError;
    }
    if (haveKeys && !ReadWholeFile(keysFile, options.keys)) {
        std::cerr << "vardo-run: cannot read key script " << keysFile << "\n";
        return UsageError;
    }
    // As the programs always did: printed and plotted output lands beside
    // the jobs, appended.
    if (!havePrinter) options.printerFile = InDirectory(options.dir, "PRINTER.PRN");
    if (!havePlotter) options.plotterFile = InDirectory(options.dir, "PLOTTER.PLT");

    const headless::HeadlessResult result =
        headless::RunHeadless(options, [profile] { return MainProgram(*profile); });
    for (const std::string& problem : result.problems) std::cerr << "vardo-run: " << problem << "\n";
    return result.exitCode;
}
