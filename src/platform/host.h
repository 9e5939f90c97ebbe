// What the emulated PC needs from the machine it runs on: a source of input,
// a place to show frames, a clock and sinks for the printer and serial port.
// The SDL window and the headless runner each provide one.
#pragma once

#include <cstdint>
#include <string>

namespace pc {

enum class Adapter { Ega, Cga, Hercules, None };

struct MachineConfig {
    Adapter adapter = Adapter::Ega;
    bool mousePresent = true;
    std::string startDirectory;  // the current directory at power-on
    std::string dataDirectory;   // where bare-named data files are found after the current one
};

struct DateTime {
    int year = 1989, month = 1, day = 1, hour = 0, minute = 0, second = 0, hundredths = 0;
};

enum class InputRequest { KeyRead, KeyTest, MouseRead };

class Host {
public:
    virtual ~Host() = default;
    // The program asks for input. The host feeds keys (PushKey) and mouse
    // state (SetMouse) into the machine, and shows the current frame. For a
    // KeyRead it must not return before a key is queued or it throws
    // ProgramEnd; for the other two it may return at once.
    virtual void AwaitInput(InputRequest request) = 0;
    virtual DateTime Now() = 0;
    // One byte to printer port 0 and to the second serial port.
    virtual void PrinterByte(uint8_t byte) = 0;
    // Whether printer port 0 can take a byte now. A printer that cannot is,
    // to the program, out of paper: DOS raises a critical error for it.
    virtual bool PrinterReady() { return true; }
    virtual void SerialByte(uint8_t byte) = 0;
};

// The machine is powered on with a host and a configuration before the
// program runs, and switched off after it.
void PowerOn(Host& host, const MachineConfig& config);
void PowerOff();

// Host side of the keyboard and mouse.
void PushKey(uint8_t byte);          // one byte into the keyboard queue
void PushExtendedKey(uint8_t scan);  // 0 followed by the scan code
bool KeyQueued();
void SetMouse(int pixelX, int pixelY, bool leftDown, bool rightDown);
// A button pressed or released where the pointer is now, wherever the
// program last put it.
void SetMouseButtons(bool leftDown, bool rightDown);

}  // namespace pc
