// A tiny emulated PC for unit tests: a host that types from a queue of keys
// and tells a fixed time, powered on in a fresh temporary directory that is
// removed afterwards. Display and screen state start from their power-on
// values. Only one machine may be powered on at a time (one per test).
#pragma once

#include <cstdint>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <string>
#include <string_view>

#include "devices/display.h"
#include "platform/host.h"
#include "platform/pc.h"
#include "screen/text.h"

namespace test {

class KeyQueueHost : public pc::Host {
public:
    std::deque<uint8_t> keys;
    pc::DateTime clock;
    std::string printer;
    std::string serial;

    // One key at a time, as a user types; a key read with nothing left to type
    // ends the program the way the headless runner does.
    void AwaitInput(pc::InputRequest request) override {
        if (!keys.empty() && !pc::KeyQueued()) {
            pc::PushKey(keys.front());
            keys.pop_front();
        }
        if (request == pc::InputRequest::KeyRead && !pc::KeyQueued()) throw pc::ProgramEnd{3};
    }
    pc::DateTime Now() override { return clock; }
    void PrinterByte(uint8_t byte) override { printer.push_back(static_cast<char>(byte)); }
    void SerialByte(uint8_t byte) override { serial.push_back(static_cast<char>(byte)); }
};

class TestMachine {
public:
    // withData: whether the built data files (fonts, help) are found.
    explicit TestMachine(pc::Adapter adapter = pc::Adapter::Ega, bool mouse = true, bool withData = true) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vardo-test-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        directory = pattern;
        pc::MachineConfig config;
        config.adapter = adapter;
        config.mousePresent = mouse;
        config.startDirectory = directory.string();
        config.dataDirectory = withData ? VARDO_DATA_DIR : "";
        ResetDisplayState();
        ResetScreenState();
        pc::PowerOn(host, config);
    }
    ~TestMachine() {
        pc::PowerOff();
        ResetScreenState();
        ResetDisplayState();
        std::error_code ignored;
        std::filesystem::remove_all(directory, ignored);
    }
    TestMachine(const TestMachine&) = delete;
    TestMachine& operator=(const TestMachine&) = delete;

    void Type(std::string_view text) {
        for (const char c : text) host.keys.push_back(static_cast<uint8_t>(c));
    }

    KeyQueueHost host;
    std::filesystem::path directory;
};

}  // namespace test
