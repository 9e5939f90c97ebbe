// One headless run of a program on the emulated PC: the machine fitted and
// powered on, the key script typed, and what the run left behind. vardo-run
// and the scripted tests both run through here.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/data_directory.h"
#include "platform/host.h"

namespace headless {

struct HeadlessOptions {
    pc::Adapter adapter = pc::Adapter::Ega;
    bool mouse = true;
    std::string dir;                       // start-up directory; empty: the process's current one
    std::string keys;                      // the key script (see key_script.h)
    std::string clock;                     // "YYYY-MM-DD HH:MM:SS"; empty: the host's local time
    std::string dataDir = pc::DefaultDataDirectory();  // where bare-named data files are found after dir
    std::string printerFile, plotterFile;  // appended to as bytes come, when named
    std::string screenFile, shotFile;      // written when the run ends, when named
};

struct HeadlessResult {
    int exitCode = 0;      // the program's own; 3 when the script ran out; 1 for a bad script, clock or directory
    bool scriptRanOut = false;
    // The screen when the script ran out, or else when the program ended.
    std::vector<std::string> screenLines;
    std::string printer;   // every byte sent to printer 0
    std::string plotter;   // every byte sent to the second serial port
    std::vector<std::string> problems;  // bad script or clock, files that could not be written
};

// Powers the machine on, runs program (which returns its exit code or
// throws pc::ProgramEnd), and powers it off again.
HeadlessResult RunHeadless(const HeadlessOptions& options, const std::function<int()>& program);

// The screen text of the running machine, for a test to look at from inside
// its program body.
std::vector<std::string> ScreenText();

}  // namespace headless
