// A tiny emulated PC for unit tests: a host that types from a queue of keys,
// tells a fixed time and can answer error boxes itself, powered on in a fresh
// temporary directory that is removed afterwards. Every program global starts
// from its power-on value and is put back there afterwards. Only one machine
// may be powered on at a time (one per test).
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "devices/display.h"
#include "host/headless/screen_text.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "screen/text.h"
#include "shell/program_state.h"
#include "support/temp_directory.h"

namespace test {

// What one error box said: its second and third lines, blanks trimmed.
struct ShownError {
    std::string message;
    std::string detail;
    bool operator==(const ShownError&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const ShownError& e)
{
    return out << '{' << e.message << " | " << e.detail << '}';
}

// The text inside a box's side frames on one screen line, blanks trimmed.
inline std::string Trimmed(std::string text)
{
    const std::string side = "\xE2\x94\x82";   // the frame's vertical line in UTF-8
    const size_t left = text.find(side), right = text.rfind(side);
    if (left != std::string::npos && right > left) text = text.substr(left + side.size(), right - left - side.size());
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

class KeyQueueHost : public pc::Host {
public:
    std::deque<uint8_t> keys;
    pc::DateTime clock;
    std::string printer;
    std::string serial;

    // When nothing typed is left and the program waits for a key: an error
    // box on the screen is kept in errors and answered with errorBoxAnswer
    // (0: not answered), and any other wait, while enterAnswers lasts, is
    // answered with Enter and its screen kept. Otherwise the program ends
    // the way the headless runner ends it when the script runs out.
    uint8_t errorBoxAnswer = 0;
    std::vector<ShownError> errors;
    int enterAnswers = 0;
    std::vector<std::vector<std::string>> answeredScreens;
    // The screen is kept in keptScreens just before the typed key at each
    // of these positions (counted from the first key ever typed) is fed.
    std::vector<size_t> keepBefore;
    std::vector<std::vector<std::string>> keptScreens;
    size_t fed = 0;

    // One key at a time, as a user types.
    void AwaitInput(pc::InputRequest request) override
    {
        if (!keys.empty() && !pc::KeyQueued()) {
            for (const size_t at : keepBefore)
                if (at == fed) keptScreens.push_back(headless::ScreenLines());
            pc::PushKey(keys.front());
            keys.pop_front();
            ++fed;
        }
        if (request != pc::InputRequest::KeyRead || pc::KeyQueued()) return;
        if (errorBoxAnswer != 0 || enterAnswers > 0) {
            const std::vector<std::string> lines = headless::ScreenLines();
            if (errorBoxAnswer != 0 && ErrorBoxShown(lines)) {
                errors.push_back({Trimmed(lines[20]), Trimmed(lines[21])});
                pc::PushKey(errorBoxAnswer);
                return;
            }
            if (enterAnswers > 0) {
                --enterAnswers;
                answeredScreens.push_back(lines);
                pc::PushKey(13);
                return;
            }
        }
        throw pc::ProgramEnd{3};
    }
    pc::DateTime Now() override { return clock; }
    void PrinterByte(uint8_t byte) override { printer.push_back(static_cast<char>(byte)); }
    void SerialByte(uint8_t byte) override { serial.push_back(static_cast<char>(byte)); }

private:
    static bool ErrorBoxShown(const std::vector<std::string>& lines)
    {
        return lines.size() > 22 && lines[19].find("ERROR") != std::string::npos &&
               lines[22].find("<C>ontinue or <Q>uit") != std::string::npos;
    }
};

class TestMachine {
public:
    // withData: whether the built data files (fonts, help) are found.
    explicit TestMachine(pc::Adapter adapter = pc::Adapter::Ega, bool mouse = true, bool withData = true)
    {
        pc::MachineConfig config;
        config.adapter = adapter;
        config.mousePresent = mouse;
        config.startDirectory = directory.string();
        config.dataDirectory = withData ? VARDO_DATA_DIR : "";
        ResetProgramState();
        pc::PowerOn(host, config);
    }
    ~TestMachine()
    {
        pc::PowerOff();
        ResetProgramState();
    }
    TestMachine(const TestMachine&) = delete;
    TestMachine& operator=(const TestMachine&) = delete;

    void Type(std::string_view text)
    {
        for (const char c : text) host.keys.push_back(static_cast<uint8_t>(c));
    }
    // The screen as it stands when the program asks for the next key typed.
    void KeepScreen() { host.keepBefore.push_back(host.fed + host.keys.size()); }

    TempDirectory temporary;   // first: made before the machine starts, removed after it stops
    KeyQueueHost host;
    const std::filesystem::path& directory = temporary.path;   // the start-up directory
};

}  // namespace test
