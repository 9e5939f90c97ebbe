/*
 * Runs one program on the emulated machine and gathers what it left behind. RunHeadless checks
 * script, clock and directory before powering on, so a bad one gives exit code 1 without the
 * program being run. It then takes the screen while the machine is still on, powers off, flushes
 * the sinks, and copies their bytes and problems into the result. The screen and shot files come
 * last, written from the captured copies.
 */
#include "host/headless/headless_session.h"

#include <filesystem>
#include <optional>

#include "host/headless/headless_host.h"
#include "host/headless/key_script.h"
#include "host/headless/png_file.h"
#include "host/headless/screen_text.h"
#include "platform/frame.h"
#include "platform/pc.h"

namespace headless {

namespace {

// Off again whatever way the program left.
struct PoweredOn {
    PoweredOn(pc::Host& host, const pc::MachineConfig& config) { pc::PowerOn(host, config); }
    ~PoweredOn() { pc::PowerOff(); }
    // A copy would power the machine off a second time.
    PoweredOn(const PoweredOn&) = delete;
    PoweredOn& operator=(const PoweredOn&) = delete;
};

}  // namespace

HeadlessResult RunHeadless(const HeadlessOptions& options, const std::function<int()>& program) {
    HeadlessResult result;
    std::vector<ScriptItem> script;
    std::string error;
    if (!ParseKeyScript(options.keys, script, error)) {
        result.exitCode = 1;
        result.problems.push_back("key script: " + error);
        return result;
    }
    std::optional<pc::DateTime> clock;
    if (!options.clock.empty()) {
        clock = ParseClock(options.clock);
        if (!clock) {
            result.exitCode = 1;
            result.problems.push_back("clock \"" + options.clock + "\" is not YYYY-MM-DD HH:MM:SS");
            return result;
        }
    }
    // A start-up directory that is not there would leave every job file the
    // user saves with nowhere to go, with nothing said until the first one.
    std::error_code ec;
    // With ec passed, a failed lookup does not throw but counts as no directory.
    if (!options.dir.empty() && !std::filesystem::is_directory(options.dir, ec)) {
        result.exitCode = 1;
        result.problems.push_back("start-up directory \"" + options.dir + "\" is not a directory");
        return result;
    }
    pc::MachineConfig config;
    config.adapter = options.adapter;
    config.mousePresent = options.mouse;
    config.startDirectory = options.dir.empty() ? std::filesystem::current_path(ec).string() : options.dir;
    config.dataDirectory = options.dataDir;

    // Made before the machine so that it outlives it: PowerOn is handed a reference to this host.
    HeadlessHost host(std::move(script), clock, options.printerFile, options.plotterFile);
    pc::Frame lastFrame;
    {
        PoweredOn machine(host, config);
        try {
            result.exitCode = program();
        } catch (const pc::ProgramEnd& end) {
            // The host's own end, status 3 when the script runs out, arrives here too. Exceptions
            // of other types pass on to the caller.
            result.exitCode = end.exitCode;
        }
        // Must stay inside this block, since reading the screen needs the machine on. After a
        // script ran out, the host's copy from that moment counts, whatever was drawn later.
        result.scriptRanOut = host.ScriptRanOut();
        if (result.scriptRanOut) {
            result.screenLines = host.LastScreen();
            lastFrame = host.LastFrame();
        } else {
            result.screenLines = ScreenLines();
            pc::RenderFrame(lastFrame);
        }
    }
    // Flushed before Problem() is read below, so that a failure in the last write is reported too.
    host.Printer().Flush();
    host.Plotter().Flush();
    result.printer = host.Printer().Bytes();
    result.plotter = host.Plotter().Bytes();
    // This replaces the list, so the problems of the sinks and the final files have to be added
    // after it.
    result.problems = host.Problems();
    for (OutputSink* sink : {&host.Printer(), &host.Plotter()})
        if (!sink->Problem().empty()) result.problems.push_back(sink->Problem());
    if (!options.screenFile.empty() && !WriteScreenFile(result.screenLines, options.screenFile))
        result.problems.push_back("cannot write screen text to " + options.screenFile);
    if (!options.shotFile.empty() && !WritePng(lastFrame, options.shotFile, error)) result.problems.push_back(error);
    return result;
}

std::vector<std::string> ScreenText() { return ScreenLines(); }

}  // namespace headless
