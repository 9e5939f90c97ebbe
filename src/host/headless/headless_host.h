// The host of a headless run: input from a key script, a fixed or local
// clock, printer and plotter output to sinks, screen text and screenshots
// on request.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "host/headless/key_script.h"
#include "host/headless/output_sink.h"
#include "platform/frame.h"
#include "platform/host.h"

namespace headless {

class HeadlessHost : public pc::Host {
public:
    HeadlessHost(std::vector<ScriptItem> script, std::optional<pc::DateTime> clock, const std::string& printerFile,
                 const std::string& plotterFile);

    // Takes script items in order up to the next key or mouse item, running
    // the commands met on the way; a key test right after a mouse read takes
    // nothing. With the script used up and no key waiting, the run
    // ends: exit status 3.
    void AwaitInput(pc::InputRequest request) override;
    pc::DateTime Now() override;
    void PrinterByte(uint8_t byte) override { printer_.Put(byte); }
    bool PrinterReady() override { return printer_.Ready(); }
    void SerialByte(uint8_t byte) override { plotter_.Put(byte); }

    // The screen as it was when the script ran out.
    bool ScriptRanOut() const { return ranOut_; }
    const std::vector<std::string>& LastScreen() const { return lastScreen_; }
    const pc::Frame& LastFrame() const { return lastFrame_; }

    OutputSink& Printer() { return printer_; }
    OutputSink& Plotter() { return plotter_; }
    // Commands that could not write their files.
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    void RunCommand(const ScriptItem& item);

    std::vector<ScriptItem> script_;
    size_t next_ = 0;
    std::optional<pc::DateTime> clock_;
    OutputSink printer_, plotter_;
    bool left_ = false, right_ = false;
    pc::InputRequest lastRequest_ = pc::InputRequest::KeyRead;
    bool ranOut_ = false;
    std::vector<std::string> lastScreen_;
    pc::Frame lastFrame_;
    std::vector<std::string> problems_;
};

// "YYYY-MM-DD HH:MM:SS" with a real date and time; nullopt otherwise.
std::optional<pc::DateTime> ParseClock(const std::string& text);

// Writes screen lines, one per line, UTF-8; false when it cannot.
bool WriteScreenFile(const std::vector<std::string>& lines, const std::string& path);

}  // namespace headless
